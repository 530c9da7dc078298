/*
 * Gets a status object from the client master, wraps it for checked calls and disposes of it on
 * destruction; check() reads the errors before clearing them.
 */
#include "platform/fb/Status.h"

#include "platform/fb/Client.h"
#include "platform/fb/Exception.h"

namespace fb {

Status::Status() : m_status(Client::master()->getStatus()), m_wrapper(m_status) {}

Status::~Status()
{
    m_status->dispose();
}

void Status::check(const QString &context)
{
    if (!failed())
        return;
    Exception error = Exception::fromStatus(m_wrapper.getErrors(), context);
    clear();
    throw error;
}

} // namespace fb
