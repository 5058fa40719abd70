#include "platform/log/Log.h"

#include "platform/io/Files.h"

#include <spdlog/details/log_msg_buffer.h>
#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hands the bare text to the listeners. They are called outside the lock, so a listener may add
// or remove listeners; a line logged from inside a listener stops here to avoid feeding itself.
class ListenerSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  public:
    int Add(Log::Listener fn, spdlog::level::level_enum lowest) {
        std::lock_guard<std::mutex> lock(listenersMutex_);
        int id = ++lastId_;
        listeners_.push_back({id, lowest, std::move(fn)});
        CountDebug();
        return id;
    }

    void Remove(int id) {
        std::lock_guard<std::mutex> lock(listenersMutex_);
        std::erase_if(listeners_, [id](const Entry& entry) { return entry.id == id; });
        CountDebug();
    }

    // Some listener hears debug lines.
    bool wantsDebug() const { return wantDebug_.load(std::memory_order_relaxed); }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (dispatching_) return;
        // The listeners run on a copy, outside the lock (one may add or remove listeners); the
        // copy's storage is kept per thread, so a line takes nothing from the heap once warm.
        thread_local std::vector<Entry> listeners;
        {
            std::lock_guard<std::mutex> lock(listenersMutex_);
            if (listeners_.empty()) return;
            listeners.assign(listeners_.begin(), listeners_.end());
        }
        dispatching_ = true;
        const auto levelName = spdlog::level::to_string_view(msg.level);
        const std::string_view level(levelName.data(), levelName.size());
        const std::string_view text(msg.payload.data(), msg.payload.size());
        for (const Entry& entry : listeners) {
            if (msg.level < entry.lowest) continue;
            try {
                entry.fn(level, text);
            } catch (...) {
                // A faulty listener must not take the log down with it.
            }
        }
        dispatching_ = false;
        listeners.clear();
    }

    void flush_() override {}

  private:
    struct Entry {
        int id;
        spdlog::level::level_enum lowest;
        Log::Listener fn;
    };
    // Under listenersMutex_.
    void CountDebug() {
        wantDebug_.store(std::any_of(listeners_.begin(), listeners_.end(),
                                     [](const Entry& e) { return e.lowest <= spdlog::level::debug; }),
                         std::memory_order_relaxed);
    }

    std::mutex listenersMutex_;
    std::vector<Entry> listeners_;
    std::atomic<bool> wantDebug_{false};
    int lastId_ = 0;
    static thread_local bool dispatching_;
};

thread_local bool ListenerSink::dispatching_ = false;

// Appends formatted lines to a file opened without following a final symbolic link, one write
// per line, so every line is in the file as soon as it is logged. Past maxBytes the file moves
// aside as "<name>.1.<ext>" (older ones shifting up, kept of them at most) and a new one begins.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    FileSink(std::filesystem::path file, int fd, size_t maxBytes, size_t kept)
        : file_(std::move(file)), fd_(fd), maxBytes_(maxBytes), kept_(kept) {
        std::error_code ec;
        const auto size = std::filesystem::file_size(file_, ec);
        written_ = ec ? 0 : static_cast<size_t>(size);
    }
    ~FileSink() override {
        if (fd_ >= 0) ::close(fd_);
    }

    // "<stem>.<index><ext>", index 0 being the file itself.
    static std::filesystem::path Numbered(const std::filesystem::path& file, size_t index) {
        if (index == 0) return file;
        std::filesystem::path name = file;
        name.replace_filename(file.stem().string() + "." + std::to_string(index) + file.extension().string());
        return name;
    }
    // Moves file aside, the older ones one place up; the oldest beyond kept goes.
    static void Shift(const std::filesystem::path& file, size_t kept) {
        std::error_code ec;
        std::filesystem::remove(Numbered(file, kept), ec);
        for (size_t i = kept; i > 0; --i) {
            const auto from = Numbered(file, i - 1);
            if (std::filesystem::symlink_status(from, ec).type() == std::filesystem::file_type::regular)
                std::filesystem::rename(from, Numbered(file, i), ec);
        }
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (fd_ < 0) return;
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        if (written_ > 0 && written_ + line.size() > maxBytes_) Rotate();
        if (fd_ < 0) return;
        // A full disk must not stop the game; the line is dropped.
        if (Files::WriteAll(fd_, std::string_view(line.data(), line.size()), nullptr))
            written_ += line.size();
    }
    void flush_() override {}

  private:
    void Rotate() {
        ::close(fd_);
        Shift(file_, kept_);
        fd_ = Files::OpenForWriting(file_, Files::Mode::Append, Files::Links::DoNotFollow, nullptr);
        written_ = 0;
    }

    std::filesystem::path file_;
    int fd_;
    size_t maxBytes_;
    size_t kept_;
    size_t written_ = 0;
};

// Keeps the lines logged before the session's first line is known, so the file can start with it.
class HoldSink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
  public:
    std::vector<spdlog::details::log_msg_buffer> Take() { return std::move(held_); }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (held_.size() < kMaxHeld) held_.emplace_back(msg);
    }
    void flush_() override {}

  private:
    static constexpr size_t kMaxHeld = 1000;
    std::vector<spdlog::details::log_msg_buffer> held_;
};

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

// Each log file is bounded; the last few sessions' files are kept beside it.
constexpr size_t kMaxFileBytes = 1u << 20;
constexpr size_t kKeptFiles = 4;

struct State {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fileSlot;
    std::shared_ptr<spdlog::sinks::sink> fileSink; // null without a file
    std::shared_ptr<HoldSink> hold;                // set until the session's first line is written
    std::mutex sessionMutex;
    std::shared_ptr<ListenerSink> listenerSink;
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<bool> verbose{false};
    std::atomic<bool> stderrOn{true};

    State()
        : stderrSink(std::make_shared<spdlog::sinks::stderr_sink_mt>()),
          fileSlot(std::make_shared<spdlog::sinks::dist_sink_mt>()),
          listenerSink(std::make_shared<ListenerSink>()) {
        stderrSink->set_pattern(kPattern);
        // Debug lines reach the sinks; stderr and the file take them only when verbose.
        stderrSink->set_level(spdlog::level::info);
        fileSlot->set_level(spdlog::level::info);
        logger = std::make_shared<spdlog::logger>(
            "veldrano", spdlog::sinks_init_list{stderrSink, fileSlot, listenerSink});
        logger->set_level(spdlog::level::debug);
        // Every line reaches the file at once, so a crash loses nothing already logged.
        logger->flush_on(spdlog::level::info);
    }
};

// Never destroyed: static destructors elsewhere may still log while the process exits.
State& Get() {
    static State* state = new State();
    return *state;
}

spdlog::level::level_enum SpdlogLevel(Log::Level level) {
    switch (level) {
    case Log::Level::Debug:
        return spdlog::level::debug;
    case Log::Level::Info:
        return spdlog::level::info;
    case Log::Level::Warning:
        return spdlog::level::warn;
    case Log::Level::Error:
        break;
    }
    return spdlog::level::err;
}

void Write(spdlog::level::level_enum level, std::string_view text) {
    Get().logger->log(spdlog::source_loc{}, level, spdlog::string_view_t(text.data(), text.size()));
}

} // namespace

namespace Log {

void Init(const std::filesystem::path& logFile, bool rotate) {
    State& state = Get();
    state.logger->flush();
    state.fileSlot->set_sinks({});
    std::lock_guard<std::mutex> lock(state.sessionMutex);
    state.fileSink.reset();
    // Lines held by Hold before a file was named go to this one.
    std::vector<spdlog::details::log_msg_buffer> earlier;
    if (state.hold) earlier = state.hold->Take();
    state.hold.reset();
    if (logFile.empty()) return;
    if (rotate) FileSink::Shift(logFile, kKeptFiles);
    std::string error;
    const int fd = Files::OpenForWriting(logFile, Files::Mode::Append, Files::Links::DoNotFollow, &error);
    if (fd < 0) {
        Error("Log file " + logFile.string() + " cannot be opened: " + error);
        return;
    }
    auto fileSink = std::make_shared<FileSink>(logFile, fd, kMaxFileBytes, kKeptFiles);
    fileSink->set_pattern(kPattern);
    state.fileSink = fileSink;
    state.hold = std::make_shared<HoldSink>();
    for (const auto& line : earlier)
        state.hold->log(line);
    state.fileSlot->set_sinks({state.hold});
}

void Hold() {
    State& state = Get();
    state.logger->flush();
    std::lock_guard<std::mutex> lock(state.sessionMutex);
    state.fileSink.reset();
    state.hold = std::make_shared<HoldSink>();
    state.fileSlot->set_sinks({state.hold});
}

void BeginSession(std::string_view firstLine) {
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.sessionMutex);
    if (!state.hold || !state.fileSink) return;
    const spdlog::string_view_t text(firstLine.data(), firstLine.size());
    state.fileSink->log(spdlog::details::log_msg("veldrano", spdlog::level::info, text));
    state.fileSlot->set_sinks({state.fileSink});
    for (const auto& held : state.hold->Take())
        state.fileSink->log(held);
    state.hold.reset();
    state.fileSink->flush();
}

void FileOnly(std::string_view text) {
    State& state = Get();
    std::lock_guard<std::mutex> lock(state.sessionMutex);
    if (!state.fileSink || state.hold) return;
    state.fileSink->log(spdlog::details::log_msg("veldrano", spdlog::level::info,
                                                 spdlog::string_view_t(text.data(), text.size())));
    state.fileSink->flush();
}

void Shutdown() {
    State& state = Get();
    state.logger->flush();
    BeginSession("(the session ended before it had started)");
    std::lock_guard<std::mutex> lock(state.sessionMutex);
    state.fileSlot->set_sinks({});
    state.fileSink.reset();
    state.hold.reset();
}

bool DebugRecorded() {
    const State& state = Get();
    return state.verbose.load(std::memory_order_relaxed) || state.listenerSink->wantsDebug();
}

void DebugJoined(std::initializer_list<Piece> pieces) {
    // Within its inline storage (250 bytes) a line is built without the heap.
    spdlog::memory_buf_t line;
    for (const Piece& piece : pieces)
        line.append(piece.text().data(), piece.text().data() + piece.text().size());
    Write(spdlog::level::debug, std::string_view(line.data(), line.size()));
}

void SetVerbose(bool on) {
    State& state = Get();
    state.verbose.store(on, std::memory_order_relaxed);
    const auto lowest = on ? spdlog::level::debug : spdlog::level::info;
    state.fileSlot->set_level(lowest);
    if (state.stderrOn.load(std::memory_order_relaxed)) state.stderrSink->set_level(lowest);
}

bool verbose() {
    return Get().verbose.load(std::memory_order_relaxed);
}

void Info(std::string_view text) {
    Write(spdlog::level::info, text);
}
void Warning(std::string_view text) {
    Write(spdlog::level::warn, text);
}
void Error(std::string_view text) {
    Write(spdlog::level::err, text);
}

int AddListener(Listener fn, Level lowest) {
    if (!fn) return 0;
    return Get().listenerSink->Add(std::move(fn), SpdlogLevel(lowest));
}

void RemoveListener(int id) {
    Get().listenerSink->Remove(id);
}

void SetStderrEnabled(bool enabled) {
    State& state = Get();
    state.stderrOn.store(enabled, std::memory_order_relaxed);
    state.stderrSink->set_level(!enabled                                        ? spdlog::level::off
                                : state.verbose.load(std::memory_order_relaxed) ? spdlog::level::debug
                                                                                : spdlog::level::info);
}

bool stderrEnabled() {
    return Get().stderrSink->level() != spdlog::level::off;
}

} // namespace Log
