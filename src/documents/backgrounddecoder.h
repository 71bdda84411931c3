#pragma once

#include "documents/linefile.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

// Runs a LineDecoder on a thread of its own, a few pieces ahead of the
// caller, so that the caller takes the text in while the rest of the file is
// being decoded. The bytes must outlive the decoder.
class BackgroundDecoder
{
public:
    BackgroundDecoder(QByteArrayView bytes, qsizetype pieceBytes);
    ~BackgroundDecoder();
    BackgroundDecoder(const BackgroundDecoder &) = delete;
    BackgroundDecoder &operator=(const BackgroundDecoder &) = delete;

    // The next piece (see LineDecoder::next), or nothing once every line has
    // been given. Rethrows what the decoding thread ran into.
    std::optional<QString> take();

    // Once take() has given nothing: the figures of every line.
    LineFile::Content finish();

private:
    void run();

    static constexpr std::size_t Ahead = 4;  // pieces decoded and not yet taken, at most

    LineFile::LineDecoder m_decoder;
    const qsizetype m_pieceBytes;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QString> m_ready;
    bool m_done = false;
    bool m_stop = false;
    std::exception_ptr m_error;
    std::thread m_thread;  // last: it starts once everything above is set up
};
