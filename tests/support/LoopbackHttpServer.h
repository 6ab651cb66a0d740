#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of network clients.
// It records every request and answers each one with a scripted response: the next queued one,
// else the default one. Bodies are framed by Content-Length (chunked request bodies are not
// supported); connections stay open for further requests unless a response closes them.
class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    struct Request {
        QByteArray method;
        QByteArray path;                       // path with query, as sent on the request line
        QHash<QByteArray, QByteArray> headers; // lower-case names; repeated headers joined by ", "
        QByteArray body;

        // Case-insensitive lookup; empty when absent.
        [[nodiscard]] QByteArray header(const QByteArray &name) const;
    };

    struct Response {
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers; // extra headers, sent as given
        QByteArray body;
        int delayMs = 0;              // answer after this many milliseconds (a timer, no sleeping)
        bool neverAnswer = false;     // keep the connection open and silent
        bool closeConnection = false; // close the connection after answering
        bool unframed = false; // no Content-Length: the body runs until the connection closes
        // Only the first this many bytes of the body go out (the headers still announce the
        // whole body); then the connection falls silent, or closes with closeConnection.
        qsizetype sendOnly = -1;
        // The body never ends: after body, filler goes out until the client leaves (no
        // Content-Length). As fast as the client takes it, or streamBytes every
        // streamIntervalMs when that is set. Never more than about 1 MiB waits in the server.
        bool endless = false;
        qsizetype streamBytes = 256 * 1024;
        int streamIntervalMs = 0;

        static Response withStatus(int status, const QByteArray &body = {});
        static Response json(const QByteArray &body, int status = 200);
        static Response silent();
    };

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    [[nodiscard]] bool isListening() const;
    // "http://127.0.0.1:<port>", without a trailing slash.
    [[nodiscard]] QUrl baseUrl() const;

    void enqueue(const Response &response);
    void setDefaultResponse(const Response &response);

    [[nodiscard]] const QList<Request> &requests() const { return _requests; }
    [[nodiscard]] qsizetype requestCount() const { return _requests.size(); }
    [[nodiscard]] Request lastRequest() const;
    // Connections the server still has open.
    [[nodiscard]] qsizetype connectionCount() const { return _connections.size(); }
    // Forgets the recorded requests and the queued responses (not the default one).
    void reset();

signals:
    void requestReceived();

private:
    struct Connection {
        QByteArray buffer;
        bool busy = false; // a response is pending; later requests wait their turn
    };

    void _onNewConnection();
    void _process(QTcpSocket *socket);
    void _send(QTcpSocket *socket, const Response &response);
    void _stream(QTcpSocket *socket, const Response &response);

    QTcpServer _server;
    QHash<QTcpSocket *, Connection> _connections;
    QList<Request> _requests;
    QList<Response> _queue;
    Response _default;
};
