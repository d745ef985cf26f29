#include "DryRunRecords.h"

#include "SpillFile.h"

#include <algorithm>
#include <compare>
#include <optional>

namespace {

// Keys are read and written this many at a time; the index keeps the first
// of each block.
constexpr std::size_t kBlockKeys = 2048;

struct Key
{
    quint64 userid;
    quint64 time;
    auto operator<=>(const Key &) const = default;
};

Key keyOf(const ClockRow &row)
{
    return {row.useridOrder, row.timeOrder()};
}

// One sorted run of distinct keys in a file of its own.
class KeyRun
{
public:
    bool open(QString *error) { return m_file.open(error); }

    bool add(const Key &key, QString *error)
    {
        if (m_count % qint64(kBlockKeys) == 0)
            m_firsts.push_back(key);
        m_writing.push_back(key);
        ++m_count;
        return m_writing.size() < kBlockKeys || flush(error);
    }

    bool flush(QString *error)
    {
        const bool written = m_writing.empty()
            || m_file.append(m_writing.data(), qint64(m_writing.size() * sizeof(Key)), error);
        m_writing.clear();
        return written;
    }

    qint64 count() const { return m_count; }
    std::size_t blocks() const { return m_firsts.size(); }

    bool loadBlock(std::size_t block, QString *error)
    {
        if (m_loaded == block)
            return true;
        const qint64 first = qint64(block * kBlockKeys);
        m_block.resize(std::size_t(std::min<qint64>(qint64(kBlockKeys), m_count - first)));
        m_loaded.reset();
        if (!m_file.readAt(first * qint64(sizeof(Key)), m_block.data(), qint64(m_block.size() * sizeof(Key)), error))
            return false;
        m_loaded = block;
        return true;
    }
    const std::vector<Key> &block() const { return m_block; }

    // Whether the run holds key. Keys asked for in one file come in
    // ascending order, so each block is read once per file at most.
    bool contains(const Key &key, bool *found, QString *error)
    {
        const auto after = std::upper_bound(m_firsts.begin(), m_firsts.end(), key);
        *found = false;
        if (after == m_firsts.begin())
            return true;
        if (!loadBlock(std::size_t(after - m_firsts.begin()) - 1, error))
            return false;
        *found = std::binary_search(m_block.begin(), m_block.end(), key);
        return true;
    }

private:
    SpillFile m_file;
    qint64 m_count = 0;
    std::vector<Key> m_firsts; // the first key of each block
    std::vector<Key> m_writing;
    std::vector<Key> m_block;
    std::optional<std::size_t> m_loaded;
};

} // namespace

struct DryRunRecords::Private
{
    std::vector<std::unique_ptr<KeyRun>> runs; // each more than twice the size of the next
    std::unique_ptr<KeyRun> current;           // the current file's new keys
    std::optional<Key> last;                   // the current file's last key kept
    QString error;

    bool mergeLastTwo();
};

// Two runs become one, read and written a block at a time.
bool DryRunRecords::Private::mergeLastTwo()
{
    auto merged = std::make_unique<KeyRun>();
    if (!merged->open(&error))
        return false;
    KeyRun &a = *runs[runs.size() - 2];
    KeyRun &b = *runs.back();
    std::size_t blockA = 0, blockB = 0, atA = 0, atB = 0;
    // block: the next one to read; a run may hold a block its lookups left.
    const auto next = [&](KeyRun &run, std::size_t &block, std::size_t &at) -> std::optional<Key> {
        if (block == 0 || at == run.block().size()) {
            if (block == run.blocks() || !run.loadBlock(block++, &error))
                return std::nullopt;
            at = 0;
        }
        return run.block()[at++];
    };
    std::optional<Key> keyA = next(a, blockA, atA);
    std::optional<Key> keyB = next(b, blockB, atB);
    while (keyA || keyB) {
        if (!error.isEmpty())
            return false;
        const bool takeA = keyA && (!keyB || *keyA < *keyB);
        if (!merged->add(takeA ? *keyA : *keyB, &error))
            return false;
        if (takeA)
            keyA = next(a, blockA, atA);
        else
            keyB = next(b, blockB, atB);
    }
    if (!error.isEmpty() || !merged->flush(&error))
        return false;
    runs.pop_back();
    runs.back() = std::move(merged);
    return true;
}

DryRunRecords::DryRunRecords()
    : d(std::make_unique<Private>())
{
}

DryRunRecords::~DryRunRecords() = default;

bool DryRunRecords::sift(std::vector<ClockRow> &slice, int *stored)
{
    if (!d->current) {
        d->current = std::make_unique<KeyRun>();
        if (!d->current->open(&d->error))
            return false;
    }
    std::size_t kept = 0;
    for (const ClockRow &row : slice) {
        const Key key = keyOf(row);
        bool earlier = false;
        for (const auto &run : d->runs) {
            bool found = false;
            if (!run->contains(key, &found, &d->error))
                return false;
            earlier = earlier || found;
        }
        if (earlier) {
            ++*stored;
            continue;
        }
        slice[kept++] = row;
        // A record twice in one file is the database's to count; its key is kept once.
        if (d->last != key && !d->current->add(key, &d->error))
            return false;
        d->last = key;
    }
    slice.resize(kept);
    return true;
}

bool DryRunRecords::finishFile(bool stored)
{
    std::unique_ptr<KeyRun> current = std::move(d->current);
    d->last.reset();
    if (!stored || !current || current->count() == 0)
        return true;
    if (!current->flush(&d->error))
        return false;
    d->runs.push_back(std::move(current));
    while (d->runs.size() >= 2 && d->runs[d->runs.size() - 2]->count() <= 2 * d->runs.back()->count()) {
        // Unmerged runs answer the same, only more slowly: a merge without
        // room is left for later.
        if (!d->mergeLastTwo()) {
            d->error.clear();
            break;
        }
    }
    return true;
}

QString DryRunRecords::error() const
{
    return d->error;
}
