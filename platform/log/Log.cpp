#include "platform/log/Log.h"

#include "platform/io/Files.h"

#include <spdlog/details/null_mutex.h>
#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/stdout_sinks.h>

#include <unistd.h>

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
    int Add(Log::Listener fn) {
        std::lock_guard<std::mutex> lock(listenersMutex_);
        int id = ++lastId_;
        listeners_.emplace_back(id, std::move(fn));
        return id;
    }

    void Remove(int id) {
        std::lock_guard<std::mutex> lock(listenersMutex_);
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (dispatching_) return;
        std::vector<std::pair<int, Log::Listener>> listeners;
        {
            std::lock_guard<std::mutex> lock(listenersMutex_);
            if (listeners_.empty()) return;
            listeners = listeners_;
        }
        dispatching_ = true;
        const auto levelName = spdlog::level::to_string_view(msg.level);
        const std::string_view level(levelName.data(), levelName.size());
        const std::string_view text(msg.payload.data(), msg.payload.size());
        for (const auto& entry : listeners) {
            try {
                entry.second(level, text);
            } catch (...) {
                // A faulty listener must not take the log down with it.
            }
        }
        dispatching_ = false;
    }

    void flush_() override {}

  private:
    std::mutex listenersMutex_;
    std::vector<std::pair<int, Log::Listener>> listeners_;
    int lastId_ = 0;
    static thread_local bool dispatching_;
};

thread_local bool ListenerSink::dispatching_ = false;

// Appends formatted lines to a file opened without following a final symbolic link, one write
// per line, so every line is in the file as soon as it is logged.
class FileSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    explicit FileSink(int fd) : fd_(fd) {}
    ~FileSink() override { ::close(fd_); }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        // A full disk must not stop the game; the line is dropped.
        Files::WriteAll(fd_, std::string_view(line.data(), line.size()), nullptr);
    }
    void flush_() override {}

  private:
    int fd_;
};

constexpr const char* kPattern = "%Y-%m-%d %H:%M:%S.%e [%l] %v";

struct State {
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> fileSlot;
    std::shared_ptr<ListenerSink> listenerSink;
    std::shared_ptr<spdlog::logger> logger;

    State()
        : stderrSink(std::make_shared<spdlog::sinks::stderr_sink_mt>()),
          fileSlot(std::make_shared<spdlog::sinks::dist_sink_mt>()),
          listenerSink(std::make_shared<ListenerSink>()) {
        stderrSink->set_pattern(kPattern);
        logger = std::make_shared<spdlog::logger>(
            "veldrano", spdlog::sinks_init_list{stderrSink, fileSlot, listenerSink});
        logger->set_level(spdlog::level::info);
        // Every line reaches the file at once, so a crash loses nothing already logged.
        logger->flush_on(spdlog::level::info);
    }
};

// Never destroyed: static destructors elsewhere may still log while the process exits.
State& Get() {
    static State* state = new State();
    return *state;
}

void Write(spdlog::level::level_enum level, std::string_view text) {
    Get().logger->log(spdlog::source_loc{}, level, spdlog::string_view_t(text.data(), text.size()));
}

} // namespace

namespace Log {

void Init(const std::filesystem::path& logFile) {
    State& state = Get();
    state.logger->flush();
    state.fileSlot->set_sinks({});
    if (logFile.empty()) return;
    std::string error;
    const int fd = Files::OpenForWriting(logFile, Files::Mode::Append, Files::Links::DoNotFollow, &error);
    if (fd < 0) {
        Error("Log file " + logFile.string() + " cannot be opened: " + error);
        return;
    }
    auto fileSink = std::make_shared<FileSink>(fd);
    fileSink->set_pattern(kPattern);
    state.fileSlot->set_sinks({fileSink});
}

void Shutdown() {
    State& state = Get();
    state.logger->flush();
    state.fileSlot->set_sinks({});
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

int AddListener(Listener fn) {
    if (!fn) return 0;
    return Get().listenerSink->Add(std::move(fn));
}

void RemoveListener(int id) {
    Get().listenerSink->Remove(id);
}

void SetStderrEnabled(bool enabled) {
    Get().stderrSink->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

} // namespace Log
