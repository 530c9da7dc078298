#pragma once

#include <firebird/Interface.h>

#include <QString>

namespace fb {

/// A status object for calls into the client library (internal to this
/// layer). check() turns a failure into fb::Exception and clears the status
/// for the next call.
class Status {
public:
    Status();
    ~Status();
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }

    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    /// Throws fb::Exception (with `context`) when the last call failed.
    void check(const QString &context);
    void clear() { m_wrapper.init(); }

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

} // namespace fb
