#pragma once

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

// Works on a sequence of jobs on a few threads of its own and hands them back
// in the order they were given, so that what is read in order on one thread
// (a database connection's) is written in that order while the work between
// runs beside it. A bounded number of jobs is held at once: after each job
// it gives, the caller takes what is finished, which waits while the bound
// is reached.
template <typename Job>
class OrderedWork
{
public:
    using Work = std::function<void(Job &)>;

    // threads 0: each job is worked on as it is given, on the caller's
    // thread. bound: the jobs held at most, given and not taken (at least
    // one more than the threads). makeWork is called once per thread, on the
    // caller's, so that a thread may keep what it shares with none (its own
    // copy of the rules).
    OrderedWork(int threads, std::size_t bound, const std::function<Work()> &makeWork)
        : m_bound(threads > 0 ? std::max<std::size_t>(bound, threads + 1) : 1)
        , m_wakeAt(std::max<std::size_t>(1, m_bound / (threads + 1)))
        , m_letGo(threads > 0 ? threads : 0)
    {
        for (int i = 0; i < threads; ++i) {
            try {
                m_threads.emplace_back([this, i, work = makeWork()] { run(i, work); });
            } catch (const std::system_error &) {
                break; // the system gives no more threads: those it gave do the work
            }
        }
        if (m_threads.empty())
            m_inline = makeWork();
    }
    ~OrderedWork()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
        for (std::thread &thread : m_threads)
            thread.join();
    }
    OrderedWork(const OrderedWork &) = delete;
    OrderedWork &operator=(const OrderedWork &) = delete;

    // A job worked on, and the thread that did (-1: the caller's).
    struct Done
    {
        Job job;
        int worker = -1;
    };

    void give(Job job)
    {
        auto slot = std::make_unique<Slot>(Slot{std::move(job), -1, false});
        if (m_inline) {
            m_inline(slot->job);
            slot->done = true;
        }
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            if (!slot->done)
                m_waiting.push_back(slot.get());
            m_slots.push_back(std::move(slot));
            wake = m_idle > 0 && m_waiting.size() >= m_wakeAt;
        }
        if (wake)
            m_wake.notify_one();
    }

    // The first job given and not yet taken, once it is worked on. Until
    // the last job is given, it is waited for only while the bound is held
    // (more would not be given): none when it is not done yet. After it
    // (Always), it is waited for; none when every job given was taken.
    enum class Wait { WhileFull, Always };
    std::optional<Done> take(Wait wait)
    {
        std::unique_lock lock(m_mutex);
        if (m_slots.empty())
            return std::nullopt;
        if (wait == Wait::Always || m_slots.size() >= m_bound) {
            if (m_idle > 0 && !m_waiting.empty())
                m_wake.notify_all();
            m_finished.wait(lock, [this] { return m_slots.front()->done; });
        } else if (!m_slots.front()->done)
            return std::nullopt;
        const std::unique_ptr<Slot> slot = std::move(m_slots.front());
        m_slots.pop_front();
        lock.unlock();
        return Done{std::move(slot->job), slot->worker};
    }

    // A job taken and done with is freed by the thread that worked on it:
    // what the work made is freed where it was made (freed on another
    // thread, the memory's owner is locked for each piece), and costs the
    // caller's thread nothing. It waits for that thread's next job.
    void letGo(Done done)
    {
        if (done.worker < 0)
            return;
        const std::lock_guard lock(m_mutex);
        m_letGo[done.worker].push_back(std::move(done.job));
    }

private:
    struct Slot
    {
        Job job;
        int worker;
        bool done;
    };

    void run(int worker, const Work &work)
    {
        for (;;) {
            Slot *slot = nullptr;
            std::deque<Job> letGo;
            {
                std::unique_lock lock(m_mutex);
                ++m_idle;
                m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
                --m_idle;
                letGo.swap(m_letGo[worker]);
                if (!m_stopping) {
                    slot = m_waiting.front();
                    m_waiting.pop_front();
                }
            }
            letGo.clear();
            if (!slot)
                return;
            // The slot stays where it is until it is done and taken.
            work(slot->job);
            {
                const std::lock_guard lock(m_mutex);
                slot->worker = worker;
                slot->done = true;
            }
            m_finished.notify_one();
        }
    }

    const std::size_t m_bound;
    // An idle thread is woken once this many jobs wait (or the caller waits
    // for one): a wake per job costs more than a small job shares.
    const std::size_t m_wakeAt;
    Work m_inline;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;     // a job waits, or the end
    std::condition_variable m_finished; // a job is done
    std::deque<std::unique_ptr<Slot>> m_slots; // in the order given
    std::deque<Slot *> m_waiting;              // given, not yet started
    std::vector<std::deque<Job>> m_letGo;      // per worker: taken, to be freed
    int m_idle = 0; // threads waiting for a job
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
