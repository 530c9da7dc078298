#include "platform/fb/Client.h"

namespace fb {

Firebird::IMaster *Client::master()
{
    static Firebird::IMaster *const m = Firebird::fb_get_master_interface();
    return m;
}

Firebird::IUtil *Client::util()
{
    static Firebird::IUtil *const u = master()->getUtilInterface();
    return u;
}

Firebird::IProvider *Client::provider()
{
    // Kept for the whole run: the client library shuts its plugins down at exit.
    static Firebird::IProvider *const p = master()->getDispatcher();
    return p;
}

} // namespace fb
