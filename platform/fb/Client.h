#pragma once

#include <firebird/Interface.h>

namespace fb {

/// The Firebird client library's entry points, looked up once per process.
/// Internal to this layer.
class Client {
public:
    static Firebird::IMaster *master();
    static Firebird::IUtil *util();
    /// The dispatcher: it routes a database string to the embedded engine or
    /// to a server.
    static Firebird::IProvider *provider();
};

} // namespace fb
