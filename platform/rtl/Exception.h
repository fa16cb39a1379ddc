#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

namespace rtl {

/// Base of every error the platform raises. The message is the text shown to the user, in
/// UTF-16 like all text of the system; what() gives it in UTF-8 for logs and test output.
class Exception : public std::exception {
public:
    explicit Exception(QString message) : message_(std::move(message)), utf8_(message_.toUtf8()) {}
    const QString& message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

/// A text that is not a valid number or date for the conversion asked.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

/// A variant that cannot be converted to the type asked (a null read as a number, say).
class EVariantError : public Exception {
public:
    using Exception::Exception;
};

}  // namespace rtl
