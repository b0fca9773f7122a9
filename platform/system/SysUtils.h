// Exceptions of the platform. Failures travel as exceptions, as the program expects; each
// carries a message in the user's language, ready for the application's error report.
#pragma once

#include <exception>
#include <string>

// The message is UTF-8.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

// A form's layout description could not be read or applied.
class EReadError : public Exception {
    using Exception::Exception;
};

// A file could not be opened.
class EFOpenError : public Exception {
    using Exception::Exception;
};

// A picture's data could not be decoded.
class EInvalidGraphic : public Exception {
    using Exception::Exception;
};

// Memory the program needs could not be had.
class EOutOfMemory : public Exception {
    using Exception::Exception;
};

// An operation the object's present state does not allow.
class EInvalidOperation : public Exception {
    using Exception::Exception;
};
