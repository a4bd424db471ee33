#pragma once

#include <stdexcept>

namespace geo {

/// A service, file or setting that failed. The text is fit to show and to log: it never holds a key.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A service that did not answer in time.
class TimeOut : public Error {
public:
    using Error::Error;
};

/// A wait that the user stopped.
class Stopped : public Error {
public:
    using Error::Error;
};

} // namespace geo
