#pragma once

#include <QString>

namespace fb {

/// A database user and password. The password is a setting: it is never
/// logged, shown or written into an error message.
struct Credentials {
    QString user;
    QString password;
};

/// The product's fixed database credentials, unless the environment variables
/// PRAVOLT_DB_USER / PRAVOLT_DB_PASSWORD override them.
Credentials defaultCredentials();

} // namespace fb
