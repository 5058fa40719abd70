#include "platform/store/Prefs.h"

#include "platform/log/Log.h"
#include "platform/store/StoreDatabase.h"
#include "platform/store/StoreFile.h"

#include <sqlite3.h>

#include <map>
#include <set>

namespace fs = std::filesystem;

namespace {

// The store: every value is held in memory, read from the file once at open, and every change is
// written through at once. Changes the file did not take stay marked and go with the next write
// or the next retry.
class Store {
  public:
    Prefs::OpenResult Open(const fs::path& file, std::string* message);
    void OpenInMemory();
    int Close();
    bool IsOpen() const { return open_; }

    const Prefs::Value* Find(const std::string& key) const {
        auto it = entries_.find(key);
        return it == entries_.end() || !it->second.present ? nullptr : &it->second.value;
    }
    // Calls fn(key, value) for every value, in key order.
    template <class Fn> void ForEach(Fn fn) const {
        for (const auto& [key, entry] : entries_)
            if (entry.present) fn(key, entry.value);
    }
    size_t Count() const { return entries_.size(); }

    void Set(const std::string& key, Prefs::Value value);
    void Delete(const std::string& key);
    void DeleteAll();
    void Update(double now);
    void BeginBatch() { ++batchDepth_; }
    void EndBatch() {
        if (batchDepth_ > 0 && --batchDepth_ == 0 && open_) Flush();
    }
    int FailedWrites() const { return failedWrites_; }
    int UnsavedChanges() const {
        return static_cast<int>(dirty_.size()) + (eraseAll_ && dirty_.empty() ? 1 : 0);
    }

  private:
    // A key's value, or a deletion not yet written (present false).
    struct Entry {
        Prefs::Value value;
        bool present = true;
        bool dirty = false;
    };
    using Entries = std::map<std::string, Entry>;

    void Reset();
    void MarkDirty(Entries::iterator it) {
        if (it->second.dirty) return;
        it->second.dirty = true;
        dirty_.push_back(it);
    }
    void MarkAllDirty();
    void ClearDirty();
    void Flush();
    // False, with a log line, when the store is closed; describe() says what was not saved.
    template <class Describe> bool Writable(Describe describe);
    void ReplaceDamagedFile(const std::string& why);
    // Logs text once per distinct reason and raises the notice once, for as long as the store is open:
    // a disk that is nearly full may fail one save in a few, and the player is told once.
    void Fail(const std::string& text, const std::string& reason);
    std::string Name() const { return file_.path().string(); }

    bool open_ = false;
    bool inMemory_ = false;
    StoreDatabase file_;
    Entries entries_;
    // Entries changed since the last save. A vector keeps its storage between saves and map
    // iterators stay valid, so a write in steady play (a gem picked up) allocates nothing.
    std::vector<Entries::iterator> dirty_;
    bool eraseAll_ = false; // every row in the file goes before dirty_ is written

    std::set<std::string> loggedFailures_;
    int failedWrites_ = 0;
    bool failing_ = false;
    bool noticeGiven_ = false;
    double now_ = 0.0;
    double nextRetry_ = 0.0;
    int batchDepth_ = 0; // writes wait for the outermost batch to end
};

void Store::Reset() {
    loggedFailures_.clear();
    failedWrites_ = 0;
    failing_ = false;
    noticeGiven_ = false;
    entries_.clear();
    dirty_.clear();
    eraseAll_ = false;
}

Prefs::OpenResult Store::Open(const fs::path& file, std::string* message) {
    Close();
    Reset();
    StoreDatabase::Values values;
    const StoreDatabase::Opened opened = file_.Open(file, &values);
    if (opened.health != StoreDatabase::Health::Ok) {
        if (message) *message = "Preference store " + file.string() + " cannot be written: " + opened.reason;
        return Prefs::OpenResult::Unwritable;
    }
    for (auto& [key, value] : values)
        entries_.emplace_hint(entries_.end(), key, Entry{std::move(value)});
    inMemory_ = false;
    open_ = true;
    if (opened.recovered) StoreFile::Committed(file);
    if (message) *message = opened.recovered ? opened.note : std::string();
    return opened.recovered ? Prefs::OpenResult::Recovered : Prefs::OpenResult::Ok;
}

void Store::OpenInMemory() {
    Close();
    Reset();
    inMemory_ = true;
    open_ = true;
}

int Store::Close() {
    if (!open_) return 0;
    batchDepth_ = 0; // a batch still open when the store closes is saved with the rest
    if (UnsavedChanges() > 0) Flush();
    const int unsaved = UnsavedChanges();
    if (unsaved > 0)
        Log::Error("Preference store " + Name() + " closed with " + std::to_string(unsaved) +
                   " unsaved changes, which are lost");
    file_.Close();
    open_ = false;
    inMemory_ = false;
    entries_.clear();
    dirty_.clear();
    eraseAll_ = false;
    failing_ = false;
    return unsaved;
}

template <class Describe> bool Store::Writable(Describe describe) {
    if (open_) return true;
    ++failedWrites_;
    if (loggedFailures_.insert("closed").second)
        Log::Error("Preference store is not open; " + describe() + " was not saved");
    return false;
}

void Store::Set(const std::string& key, Prefs::Value value) {
    if (!Writable([&] { return "\"" + key + "\""; })) return;
    const auto it = entries_.try_emplace(key).first;
    it->second.value = std::move(value);
    it->second.present = true;
    MarkDirty(it);
    Flush();
}

void Store::Delete(const std::string& key) {
    if (!Writable([&] { return "the deletion of \"" + key + "\""; })) return;
    // A key the file may hold without this session knowing it (a row it could not read) is
    // deleted there too.
    const auto it = entries_.try_emplace(key).first;
    it->second.present = false;
    MarkDirty(it);
    Flush();
}

void Store::DeleteAll() {
    if (!Writable([] { return std::string("the deletion of every key"); })) return;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        it->second.present = false;
        MarkDirty(it);
    }
    eraseAll_ = true;
    Flush();
}

void Store::MarkAllDirty() {
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        MarkDirty(it);
}

void Store::ClearDirty() {
    for (const auto it : dirty_) {
        it->second.dirty = false;
        if (!it->second.present) entries_.erase(it);
    }
    dirty_.clear();
}

void Store::Update(double now) {
    now_ = now;
    if (open_ && failing_ && now >= nextRetry_) Flush();
}

void Store::Flush() {
    if (batchDepth_ > 0) return;
    if (inMemory_) { // nothing to write to
        ClearDirty();
        eraseAll_ = false;
        return;
    }
    if (dirty_.empty() && !eraseAll_) return;
    // A file removed or replaced under the open connection no longer receives its writes.
    if (file_.IsOpen() && !file_.StillAtPath()) file_.Close();
    bool rewritten = false;
    if (!file_.IsOpen()) {
        bool replaced = false;
        std::string reason;
        const StoreDatabase::Health health = file_.Reopen(&replaced, &reason);
        if (replaced) {
            // Nothing of this session is in the file the path names now: every value goes again.
            MarkAllDirty();
            eraseAll_ = true;
            rewritten = true;
        }
        if (health == StoreDatabase::Health::Damaged) {
            ReplaceDamagedFile(reason);
            return;
        }
        if (health != StoreDatabase::Health::Ok) {
            Fail("Preference store " + Name() + " cannot be written (" + reason +
                     "); changes are kept in memory and tried again",
                 reason);
            return;
        }
    }

    // One change commits on its own; several go in one transaction, so the file takes all or none.
    const bool batch = eraseAll_ || dirty_.size() > 1;
    int rc = batch ? file_.Begin() : SQLITE_OK;
    std::string failedKey;
    if (rc == SQLITE_OK && eraseAll_) rc = file_.EraseAll();
    for (auto it = dirty_.begin(); rc == SQLITE_OK && it != dirty_.end(); ++it) {
        const Entry& entry = (*it)->second;
        if (entry.present)
            rc = file_.Put((*it)->first, entry.value);
        else if (!eraseAll_)
            rc = file_.Erase((*it)->first);
        if (rc != SQLITE_OK) failedKey = (*it)->first;
    }
    if (batch && rc == SQLITE_OK) rc = file_.Commit();
    if (rc != SQLITE_OK) {
        const std::string reason = file_.Describe(rc);
        if (batch) file_.Rollback();
        if (StoreDatabase::IsDamage(rc)) {
            ReplaceDamagedFile(reason);
            return;
        }
        // A connection that failed a write may keep failing; the next try opens the file afresh.
        file_.Close();
        Fail("Preference store " + Name() + " could not save " +
                 (failedKey.empty() ? std::string("its changes") : "\"" + failedKey + "\"") + ": " + reason +
                 "; kept in memory and tried again",
             reason);
        return;
    }
    ClearDirty();
    eraseAll_ = false;
    StoreFile::Committed(file_.path());
    if (rewritten)
        Log::Warning("Preference store " + Name() + " was removed while open and has been written again");
    if (failing_) {
        failing_ = false;
        if (loggedFailures_.insert("saving again").second)
            Log::Info("Preference store " + Name() + " is saving again");
    }
}

// The file turned out damaged while open: memory holds every value, so they all go into a fresh
// file in its place.
void Store::ReplaceDamagedFile(const std::string& why) {
    StoreDatabase::Values values;
    ForEach([&](const std::string& key, const Prefs::Value& value) {
        values.emplace_hint(values.end(), key, value);
    });
    std::string note, reason;
    if (!file_.Replace(values, why, &note, &reason)) {
        file_.Close();
        Fail("Preference store " + Name() + " cannot be written (" + reason +
                 "); changes are kept in memory and tried again",
             reason);
        return;
    }
    ClearDirty();
    eraseAll_ = false;
    failing_ = false;
    StoreFile::Committed(file_.path());
}

void Store::Fail(const std::string& text, const std::string& reason) {
    ++failedWrites_;
    nextRetry_ = now_ + Prefs::kRetrySeconds;
    if (loggedFailures_.insert(reason).second) Log::Error(text);
    failing_ = true;
    if (!noticeGiven_) {
        noticeGiven_ = true;
        if (Prefs::onSavingFailed) Prefs::onSavingFailed(reason);
    }
}

Store& TheStore() {
    static Store store;
    return store;
}

template <typename T> T Get(const std::string& key, T defaultValue) {
    const Prefs::Value* value = TheStore().Find(key);
    const T* stored = value ? std::get_if<T>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

} // namespace

Prefs::OpenResult Prefs::Open(const fs::path& file, std::string* message) {
    return TheStore().Open(file, message);
}
void Prefs::OpenInMemory() {
    TheStore().OpenInMemory();
}
int Prefs::Close() {
    return TheStore().Close();
}
bool Prefs::IsOpen() {
    return TheStore().IsOpen();
}

void Prefs::SetInt(const std::string& key, int value) {
    TheStore().Set(key, value);
}
void Prefs::SetFloat(const std::string& key, float value) {
    TheStore().Set(key, value);
}
void Prefs::SetString(const std::string& key, const std::string& value) {
    TheStore().Set(key, value);
}

int Prefs::GetInt(const std::string& key, int defaultValue) {
    return Get(key, defaultValue);
}
float Prefs::GetFloat(const std::string& key, float defaultValue) {
    return Get(key, defaultValue);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get(key, defaultValue);
}

bool Prefs::HasKey(const std::string& key) {
    return TheStore().Find(key) != nullptr;
}
void Prefs::DeleteKey(const std::string& key) {
    TheStore().Delete(key);
}
void Prefs::DeleteAll() {
    TheStore().DeleteAll();
}

std::vector<std::string> Prefs::Keys() {
    std::vector<std::string> keys;
    keys.reserve(TheStore().Count());
    TheStore().ForEach([&](const std::string& key, const Value&) { keys.push_back(key); });
    return keys;
}

std::vector<std::pair<std::string, Prefs::Value>> Prefs::All() {
    std::vector<std::pair<std::string, Value>> all;
    all.reserve(TheStore().Count());
    TheStore().ForEach([&](const std::string& key, const Value& value) { all.emplace_back(key, value); });
    return all;
}

Prefs::Batch::Batch() {
    TheStore().BeginBatch();
}
Prefs::Batch::~Batch() {
    TheStore().EndBatch();
}

void Prefs::Update(double realtimeSinceStartup) {
    TheStore().Update(realtimeSinceStartup);
}

int Prefs::FailedWrites() {
    return TheStore().FailedWrites();
}

int Prefs::UnsavedChanges() {
    return TheStore().UnsavedChanges();
}
