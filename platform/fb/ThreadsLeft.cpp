#include "platform/fb/ThreadsLeft.h"

#include <mutex>
#include <utility>
#include <vector>

namespace fb::threadsleft {

namespace {

struct Left {
    std::thread thread;
    std::function<bool()> ended;
    std::function<void()> hurry;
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

private:
    std::mutex m_lock;
    std::vector<Left> m_left;
};

List &list()
{
    static List theList;
    return theList;
}

} // namespace

void keep(std::thread thread, std::function<bool()> ended, std::function<void()> hurry)
{
    Left left{std::move(thread), std::move(ended), std::move(hurry)};
    try {
        list().keep(left);
    } catch (...) {
        // No room to keep it (left is untouched then): waited for here.
        left.thread.join();
    }
}

} // namespace fb::threadsleft
