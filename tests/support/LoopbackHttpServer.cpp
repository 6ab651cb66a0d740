/*
 * Accepts local connections, collects their bytes in a buffer per socket and cuts complete
 * requests out of it. Each request is recorded, announced by a signal and paired with a scripted
 * response, which _send() writes and _stream() continues when the body is endless. A connection's
 * busy flag holds back its later requests while a response is pending, or for good once the script
 * has ended its use. All of it runs on the event loop, so a test must keep that loop turning.
 */
#include "support/LoopbackHttpServer.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

namespace {
// Statuses not listed still give a valid status line: 418 goes out as "HTTP/1.1 418 Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 204:
        return "No Content";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 413:
        return "Payload Too Large";
    case 429:
        return "Too Many Requests";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}
} // namespace

QByteArray LoopbackHttpServer::Request::header(const QByteArray &name) const
{
    // _process() stores names in lower case, so lowering the wanted name is enough.
    return headers.value(name.toLower());
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::withStatus(int status,
                                                                      const QByteArray &body)
{
    Response r;
    r.status = status;
    r.body = body;
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::json(const QByteArray &body, int status)
{
    Response r = withStatus(status, body);
    r.headers.emplaceBack("Content-Type", "application/json");
    return r;
}

LoopbackHttpServer::Response LoopbackHttpServer::Response::silent()
{
    Response r;
    r.neverAnswer = true;
    return r;
}

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent)
{
    connect(&_server, &QTcpServer::newConnection, this, &LoopbackHttpServer::_onNewConnection);
    // Port 0 lets the system pick a free port, which baseUrl() reads back. A failed listen shows
    // only through isListening().
    _server.listen(QHostAddress::LocalHost, 0);
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    // Sockets are children of the server; stop them from calling back into a half-destroyed us.
    for (auto it = _connections.keyBegin(); it != _connections.keyEnd(); ++it)
        (*it)->disconnect(this);
}

bool LoopbackHttpServer::isListening() const
{
    return _server.isListening();
}

QUrl LoopbackHttpServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(_server.serverPort());
    return url;
}

void LoopbackHttpServer::enqueue(const Response &response)
{
    _queue.append(response);
}

void LoopbackHttpServer::setDefaultResponse(const Response &response)
{
    _default = response;
}

LoopbackHttpServer::Request LoopbackHttpServer::lastRequest() const
{
    return _requests.isEmpty() ? Request{} : _requests.last();
}

void LoopbackHttpServer::reset()
{
    _requests.clear();
    _queue.clear();
}

void LoopbackHttpServer::_onNewConnection()
{
    // One newConnection signal can stand for several waiting sockets, so the loop takes them until
    // none is left.
    while (QTcpSocket *socket = _server.nextPendingConnection()) {
        _connections.insert(socket, Connection{});
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _process(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            // The entry goes first, so later lookups of this socket find nothing. Deletion is
            // deferred because the socket is still emitting this signal.
            _connections.remove(socket);
            socket->deleteLater();
        });
    }
}

void LoopbackHttpServer::_process(QTcpSocket *socket)
{
    auto it = _connections.find(socket);
    if (it == _connections.end())
        return;
    // Bytes are stored even while the connection is busy, so requests sent early wait here for
    // their turn.
    it->buffer += socket->readAll();

    while (!it->busy) {
        QByteArray &buffer = it->buffer;
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;

        Request request;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed()
        // removes below.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        request.path = requestLine.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray &line = lines.at(i);
            const qsizetype colon = line.indexOf(':');
            // Skips lines without a colon or without a name before it.
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            QByteArray &slot = request.headers[name];
            // Two lines "a: 1" and "a: 2" end up as "1, 2". An empty earlier value is simply
            // replaced.
            slot = slot.isEmpty() ? value : slot + ", " + value;
        }

        // A missing or unreadable length converts to 0, meaning no body. With headerEnd 40 and
        // length 5, the body starts at 44 and the request is complete at 49 buffered bytes.
        const qsizetype bodyLength = request.header("content-length").toLongLong();
        const qsizetype bodyStart = headerEnd + 4;
        if (buffer.size() - bodyStart < bodyLength)
            return; // the rest of the body is still on its way
        request.body = buffer.mid(bodyStart, bodyLength);
        // Removes just this request. Whatever follows it belongs to the next one and is handled by
        // the next turn of the loop.
        buffer.remove(0, bodyStart + bodyLength);

        // Chosen before the signal goes out, so a response enqueued by a connected slot serves a
        // later request, not this one.
        const Response response = _queue.isEmpty() ? _default : _queue.takeFirst();
        const bool clientCloses = request.header("connection").toLower() == "close";
        _requests.append(request);
        emit requestReceived();

        // A slot connected to requestReceived may have dropped the connection.
        it = _connections.find(socket);
        if (it == _connections.end())
            return;

        if (response.neverAnswer) {
            // Nothing clears the flag on this path, so the connection stays silent until it is
            // closed.
            it->busy = true;
            return;
        }
        Response toSend = response;
        toSend.closeConnection = response.closeConnection || clientCloses;
        if (response.delayMs > 0) {
            it->busy = true;
            // The socket is the timer's context, so the callback is dropped if the socket is
            // destroyed first.
            QTimer::singleShot(response.delayMs, socket, [this, socket, toSend] {
                auto conn = _connections.find(socket);
                if (conn == _connections.end())
                    return;
                // Cleared before sending, because _send() may set it again for a connection that
                // is finished.
                conn->busy = false;
                _send(socket, toSend);
                // Requests that arrived during the delay are already buffered and may bring no
                // further readyRead, so they are picked up here.
                if (socket->state() == QAbstractSocket::ConnectedState)
                    _process(socket);
            });
            return;
        }
        _send(socket, toSend);
        if (toSend.closeConnection)
            return;
    }
}

void LoopbackHttpServer::_send(QTcpSocket *socket, const Response &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                     reasonPhrase(response.status) + "\r\n";
    bool hasLength = false;
    for (const auto &[name, value] : response.headers) {
        // A scripted Content-Length replaces the computed one, which lets a test announce any
        // length it likes.
        hasLength = hasLength || name.toLower() == "content-length";
        out += name + ": " + value + "\r\n";
    }
    if (!hasLength && !response.unframed && !response.endless)
        out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    if (response.endless) {
        out += "Connection: close\r\n\r\n" + response.body;
        socket->write(out);
        _connections[socket].busy = true; // this connection serves nothing else
        _stream(socket, response);
        return;
    }
    const bool close = response.closeConnection || response.unframed;
    if (close)
        out += "Connection: close\r\n";
    // With a 10-byte body and sendOnly 4, the headers announce 10 bytes and 4 are written. A
    // negative sendOnly sends everything.
    out +=
        "\r\n" + (response.sendOnly >= 0 ? response.body.left(response.sendOnly) : response.body);
    socket->write(out);
    if (close) {
        _connections[socket].busy = true; // ignore anything that still arrives
        // Closes only after the bytes already queued have been written.
        socket->disconnectFromHost();
    } else if (response.sendOnly >= 0) {
        // A further response here would be read by the client as the rest of this body.
        _connections[socket].busy = true; // the rest never comes
    }
}

void LoopbackHttpServer::_stream(QTcpSocket *socket, const Response &response)
{
    // At least one byte, because writing empty chunks would never raise bytesToWrite() and the
    // pump loop would not end.
    const QByteArray chunk(std::max<qsizetype>(1, response.streamBytes), 'q');
    // Checked before each write, so the queue can pass the limit by less than one chunk. From
    // empty, four default chunks of 262144 bytes reach 1048576 and stop the loop.
    constexpr qint64 maxWaiting = 1024 * 1024;
    if (response.streamIntervalMs > 0) {
        // Owned by the socket, so the stream ends with it.
        auto *timer = new QTimer(socket);
        connect(timer, &QTimer::timeout, socket, [socket, chunk] {
            if (socket->bytesToWrite() < maxWaiting)
                socket->write(chunk);
        });
        timer->start(response.streamIntervalMs);
        return;
    }
    const auto pump = [socket, chunk] {
        while (socket->state() == QAbstractSocket::ConnectedState &&
               socket->bytesToWrite() < maxWaiting)
            socket->write(chunk);
    };
    // Each time the socket drains some data the queue is topped up; the direct call below starts
    // the cycle.
    connect(socket, &QTcpSocket::bytesWritten, socket, pump);
    pump();
}
