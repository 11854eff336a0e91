#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

namespace plat {

// The one exception family of the program. A failing platform call throws one of these; it ends
// the running handler and reaches the application's default exception dialog, which shows
// message() and lets the program carry on.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Data-set state errors: closed set, field not found, cannot modify, empty set, bad parameter.
class DataSetError : public Exception
{
public:
    using Exception::Exception;
};

// The database engine refused: cannot open, statement failed, constraint violated.
class DatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A value that cannot be converted (text that is no integer, for example).
class ConversionError : public Exception
{
public:
    using Exception::Exception;
};

// File-system failures: missing folder, unreadable or unwritable file.
class IoError : public Exception
{
public:
    using Exception::Exception;
};

// The text an error dialog shows: message() of the program's own, what() of any other.
QString errorText(const std::exception &error);

} // namespace plat
