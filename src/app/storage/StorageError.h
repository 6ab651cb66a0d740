#pragma once

#include <stdexcept>

#include <QString>

// Every StorageService failure: not initialised, cannot open, a statement failed, a stored
// value of the wrong type. Storage does not catch; its callers decide.
class StorageError : public std::runtime_error {
public:
    explicit StorageError(const QString &message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};
