// The decoding thread and its hand-over: pieces queued at most a few ahead,
// taken in order, and the thread's error passed on to the taker.
#include "backgrounddecoder.h"

BackgroundDecoder::BackgroundDecoder(QByteArrayView bytes, qsizetype pieceBytes)
    : m_decoder(bytes), m_pieceBytes(pieceBytes), m_thread([this] { run(); })
{
}

BackgroundDecoder::~BackgroundDecoder()
{
    {
        const std::lock_guard lock(m_mutex);
        // m_stop is set under the lock, and the notify wakes a run() waiting for room so that it
        // returns. The join keeps the thread from outliving the members it uses.
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundDecoder::run()
{
    try {
        while (!m_decoder.atEnd()) {
            // Decoding runs outside the lock; the mutex guards only the queue and the flags.
            QString piece = m_decoder.next(m_pieceBytes);
            std::unique_lock lock(m_mutex);
            // With Ahead (4) pieces waiting, the fifth piece waits here until take() pops one.
            m_changed.wait(lock, [this] { return m_stop || m_ready.size() < Ahead; });
            if (m_stop)
                return;
            m_ready.push_back(std::move(piece));
            lock.unlock();
            m_changed.notify_all();
        }
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        // The error is stored, and m_done is then set below, so take() hands out the pieces
        // already queued before it rethrows.
        m_error = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        m_done = true;
    }
    m_changed.notify_all();
}

std::optional<QString> BackgroundDecoder::take()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_ready.empty() || m_done; });
    if (!m_ready.empty()) {
        QString piece = std::move(m_ready.front());
        m_ready.pop_front();
        lock.unlock();
        // The notify wakes the decoding thread if it is waiting for room in the queue.
        m_changed.notify_all();
        return piece;
    }
    if (m_error)
        std::rethrow_exception(m_error);
    return std::nullopt;
}

LineFile::Content BackgroundDecoder::finish()
{
    // The thread is joined first, so m_decoder is no longer in use on another thread when finish
    // reads it.
    if (m_thread.joinable())
        m_thread.join();
    return m_decoder.finish();
}
