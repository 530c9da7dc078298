/*
 * One process-wide list holds each left thread together with its ended test, optional hurry
 * callback and connection key, guarded by a single mutex. keep() first takes out entries whose
 * work is over and then appends the new one. endOn() takes out every entry for one connection, and
 * the list's destructor takes the rest. Joins happen after the lock is released, so waiting on a
 * thread does not hold up other users of the list.
 */
#include "platform/fb/ThreadsLeft.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace fb::threadsleft {

namespace {

struct Left {
    std::thread thread;
    std::function<bool()> ended;
    std::function<void()> hurry;
    const void *on;
};

class List {
public:
    ~List()
    {
        std::vector<Left> left;
        {
            const std::lock_guard guard(m_lock);
            left.swap(m_left);
        }
        for (Left &l : left) {
            // Only a thread whose work is not over is asked to hurry; one already done just needs
            // its join.
            if (l.hurry && !l.ended())
                l.hurry();
            l.thread.join();
        }
    }

    void keep(Left &left)
    {
        std::vector<Left> over;
        {
            const std::lock_guard guard(m_lock);
            for (auto it = m_left.begin(); it != m_left.end();) {
                if (it->ended()) {
                    over.push_back(std::move(*it));
                    it = m_left.erase(it);
                } else {
                    ++it;
                }
            }
            m_left.push_back(std::move(left));
        }
        // Their work is over: each join returns as the thread leaves.
        for (Left &l : over)
            l.thread.join();
    }

    void endOn(const void *on, const std::function<void()> &cutOff)
    {
        std::vector<Left> calling;
        {
            const std::lock_guard guard(m_lock);
            for (auto it = m_left.begin(); it != m_left.end();) {
                if (it->on == on) {
                    calling.push_back(std::move(*it));
                    it = m_left.erase(it);
                } else {
                    ++it;
                }
            }
        }
        // cutOff runs at most once, and only when some thread on this connection has not ended;
        // the joins then wait for those calls to return.
        if (std::any_of(calling.begin(), calling.end(), [](const Left &l) { return !l.ended(); }))
            cutOff();
        for (Left &l : calling)
            l.thread.join();
    }

private:
    std::mutex m_lock;
    std::vector<Left> m_left;
};

List &list()
{
    // A function-local static, built on first use; its destructor runs at program exit and joins
    // what is left.
    static List theList;
    return theList;
}

} // namespace

void keep(std::thread thread, std::function<bool()> ended, std::function<void()> hurry, const void *on)
{
    Left left{std::move(thread), std::move(ended), std::move(hurry), on};
    try {
        list().keep(left);
    } catch (...) {
        // No room to keep it (left is untouched then): waited for here.
        left.thread.join();
    }
}

void endOn(const void *on, const std::function<void()> &cutOff)
{
    list().endOn(on, cutOff);
}

} // namespace fb::threadsleft
