#include "platform/fb/Credentials.h"

#include <QtGlobal>

namespace fb {

Credentials defaultCredentials()
{
    // The accounting product's fixed database login; a deployment may set
    // other values through the environment.
    Credentials c{QStringLiteral("MDWZMSG2"), QStringLiteral("vrem")};
    if (qEnvironmentVariableIsSet("PRAVOLT_DB_USER"))
        c.user = qEnvironmentVariable("PRAVOLT_DB_USER");
    if (qEnvironmentVariableIsSet("PRAVOLT_DB_PASSWORD"))
        c.password = qEnvironmentVariable("PRAVOLT_DB_PASSWORD");
    return c;
}

} // namespace fb
