#include "platform/services/LocalPushService.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <random>

#include "platform/engine/MainThreadQueue.h"
#include "platform/log/Log.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PushTray.h"
#include "platform/store/SqliteFile.h"

using json = nlohmann::json;

namespace {
// The state column holds the number of PushNotification::State, and several queries here write
// that number out: 0 is scheduled, 1 is in the tray, 2 and above is finished. Reordering the enum
// would change the meaning of stored rows. due_epoch, in whole seconds, is the value that is
// compared; due is the same moment as text.
const char* kSchema = "CREATE TABLE IF NOT EXISTS install(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                      "CREATE TABLE IF NOT EXISTS notifications("
                      " id INTEGER PRIMARY KEY AUTOINCREMENT, app_id TEXT NOT NULL, text TEXT NOT NULL,"
                      " data TEXT, due TEXT NOT NULL, due_epoch INTEGER NOT NULL, state INTEGER NOT NULL);";
// Opened and cleared notifications are kept this long, for the record.
constexpr int64_t kKeepSeconds = 30 * 24 * 3600;

int64_t Epoch(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

std::string NewPlayerId() {
    std::random_device rd;
    // Two draws of the random device are joined into one 64-bit seed.
    std::mt19937_64 gen((static_cast<uint64_t>(rd()) << 32) ^ rd());
    const uint64_t a = gen(), b = gen();
    // 32 hex digits, 4 hyphens and the terminator make 37.
    char text[37];
    // A version 4 UUID.
    std::snprintf(text, sizeof text, "%08x-%04x-4%03x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xffff), static_cast<unsigned>(a & 0x0fff),
                  static_cast<unsigned>(((b >> 48) & 0x3fff) | 0x8000),
                  static_cast<unsigned long long>(b & 0xffffffffffffull));
    return text;
}

// Gives the failure callback an object such as {"errors": ["data: too large"]}, with the reason in
// a list.
json Errors(const std::string& why) {
    return json{{"errors", json::array({why})}};
}

} // namespace

LocalPushService& LocalPushService::Current() {
    PlatformServices::EnsureRegistered();
    static LocalPushService service;
    return service;
}

bool LocalPushService::Open(const std::filesystem::path& folder) {
    Close();
    std::string message;
    db_ = SqliteFile::Open(folder.empty() ? std::filesystem::path() : folder / "push.db", kSchema, &message);
    if (!db_) {
        Log::Warning("Push service: " + message + "; this install is not registered");
        return false;
    }
    playerId_ = LoadOrMakePlayerId();
    // The record of old notifications stays short.
    SqliteFile::Statement prune =
        db_->Prepare("DELETE FROM notifications WHERE state >= 2 AND due_epoch < ?");
    prune.Bind(1, Epoch(WallClock::Now()) - kKeepSeconds).Run();
    dueQuery_ = db_->Prepare("SELECT id, text, data, due_epoch, state FROM notifications "
                             "WHERE state = 0 AND due_epoch <= ? ORDER BY due_epoch, id");
    ReadNextDue();
    return true;
}

void LocalPushService::ReadNextDue() {
    nextDue_ = INT64_MAX;
    if (!db_) return;
    SqliteFile::Statement q = db_->Prepare("SELECT MIN(due_epoch) FROM notifications WHERE state = 0");
    if (q.Step() && !q.IsNull(0)) nextDue_ = q.Int(0);
}

void LocalPushService::Close() {
    dueQuery_ = {};
    nextDue_ = INT64_MAX;
    db_.reset();
    playerId_.clear();
    appId_.clear();
    initialised_ = false;
    onReceived_ = {};
    onOpened_ = {};
}

// Needs an open store. The id is made once and read back on later openings, so this install stays
// the same player as long as push.db is kept.
std::string LocalPushService::LoadOrMakePlayerId() {
    SqliteFile::Statement read = db_->Prepare("SELECT value FROM install WHERE key = 'player_id'");
    if (read.Step()) return read.Text(0);
    const std::string id = NewPlayerId();
    db_->Prepare("INSERT INTO install(key, value) VALUES('player_id', ?)").Bind(1, id).Run();
    return id;
}

void LocalPushService::Initialise(const std::string& appId, Received onReceived, Opened onOpened) {
    appId_ = appId;
    onReceived_ = std::move(onReceived);
    onOpened_ = std::move(onOpened);
    initialised_ = true;
}

// The second value is derived from the player id and needs no storage of its own. Without a store
// the result is the default PushIds.
PushIds LocalPushService::Ids() const {
    if (!db_) return {};
    return {playerId_, "local-push-" + playerId_};
}

void LocalPushService::RequestIds(std::function<void(const PushIds&)> onIds) {
    // Read now rather than in the queued task, so a Close in between does not change the answer.
    const PushIds ids = Ids();
    MainThreadQueue::Post([ids, onIds = std::move(onIds)] {
        if (onIds) onIds(ids);
    });
}

// Returns the reason for a refusal, or nothing when the payload is good. The first check that
// fails decides the reason, and out is written only after the last check, so a refused payload
// leaves it unchanged.
std::optional<std::string> LocalPushService::ReadPayload(const json& payload, const std::string& playerId,
                                                         WallClock::TimePoint now, PushNotification* out) {
    if (!payload.is_object()) return "the payload is not an object";
    const auto contents = payload.find("contents");
    if (contents == payload.end() || !contents->is_object()) return "contents: missing";
    const auto en = contents->find("en");
    if (en == contents->end() || !en->is_string() || en->get<std::string>().empty())
        return "contents: no English text";
    if (en->get<std::string>().size() > kMaxTextBytes) return "contents: the text is too long";
    const auto players = payload.find("include_player_ids");
    if (players == payload.end() || !players->is_array()) return "include_player_ids: missing";
    bool included = false;
    // Entries that are not strings are passed over. An empty playerId matches nobody, so an
    // install without an id cannot be addressed by an empty string.
    for (const json& p : *players)
        included = included || (p.is_string() && !playerId.empty() && p.get<std::string>() == playerId);
    if (!included) return "include_player_ids: no subscribed player";
    json data;
    // A missing or null data is the same as none. The limit applies to the serialised form, which
    // is also what gets stored.
    if (const auto d = payload.find("data"); d != payload.end() && !d->is_null()) {
        if (!d->is_object()) return "data: not an object";
        if (d->dump().size() > kMaxDataBytes) return "data: too large";
        data = *d;
    }
    WallClock::TimePoint due = now;
    // Without send_after the notification is due at once. A time in the past is accepted and goes
    // out with the next DeliverDue. Unlike data, an explicit null is refused here, because it is
    // not a string.
    if (const auto s = payload.find("send_after"); s != payload.end()) {
        const std::optional<WallClock::TimePoint> t =
            s->is_string() ? WallClock::ParseIso(s->get<std::string>()) : std::nullopt;
        if (!t) return "send_after: not a date and time with its offset";
        due = *t;
    }
    out->text = en->get<std::string>();
    out->data = std::move(data);
    out->due = due;
    out->state = PushNotification::State::Scheduled;
    return std::nullopt;
}

void LocalPushService::PostNotification(const json& payload, Response onSuccess, Response onFailure) {
    PushNotification n;
    std::optional<std::string> why;
    if (!db_)
        why = "this install is not registered";
    else
        why = ReadPayload(payload, playerId_, WallClock::Now(), &n);
    if (!why && ScheduledCount() >= kMaxScheduled) why = "too many notifications are scheduled";
    if (!why) {
        SqliteFile::Statement insert = db_->Prepare(
            "INSERT INTO notifications(app_id, text, data, due, due_epoch, state) VALUES(?, ?, ?, ?, ?, 0)");
        insert.Bind(1, appId_).Bind(2, n.text);
        if (n.data.is_null())
            insert.BindNull(3);
        else
            insert.Bind(3, n.data.dump());
        insert.Bind(4, WallClock::FormatIso(n.due)).Bind(5, Epoch(n.due));
        if (insert.Run()) {
            n.id = db_->LastInsertId();
            nextDue_ = std::min(nextDue_, Epoch(n.due));
        } else
            why = "the notification could not be stored";
    }
    if (why) {
        Log::Warning("Push service: a post was refused: " + *why);
        MainThreadQueue::Post([e = Errors(*why), onFailure = std::move(onFailure)] {
            if (onFailure) onFailure(e);
        });
        return;
    }
    const json response{{"id", std::to_string(n.id)}, {"recipients", 1}};
    MainThreadQueue::Post([response, onSuccess = std::move(onSuccess)] {
        if (onSuccess) onSuccess(response);
    });
}

// The statement must select id, text, data, due_epoch and state in that order, since the columns
// are read by position. Without a store the list is empty.
std::vector<PushNotification> LocalPushService::Query(const char* sql) const {
    std::vector<PushNotification> out;
    if (!db_) return out;
    SqliteFile::Statement q = db_->Prepare(sql);
    while (q.Step()) {
        PushNotification n;
        n.id = q.Int(0);
        n.text = q.Text(1);
        // Parsing with exceptions turned off gives a discarded value for broken text; the next
        // line turns it into null, so one damaged row does not stop the whole list.
        if (!q.IsNull(2)) n.data = json::parse(q.Text(2), nullptr, false);
        if (n.data.is_discarded()) n.data = nullptr;
        n.due = WallClock::TimePoint(std::chrono::seconds(q.Int(3)));
        n.state = static_cast<PushNotification::State>(q.Int(4));
        out.push_back(std::move(n));
    }
    return out;
}

std::vector<PushNotification> LocalPushService::Notifications() const {
    return Query("SELECT id, text, data, due_epoch, state FROM notifications ORDER BY id");
}

std::vector<PushNotification> LocalPushService::InTray() const {
    return Query("SELECT id, text, data, due_epoch, state FROM notifications WHERE state = 1 ORDER BY id");
}

int LocalPushService::ScheduledCount() const {
    SqliteFile::Statement q = db_->Prepare("SELECT COUNT(*) FROM notifications WHERE state = 0");
    return q.Step() ? static_cast<int>(q.Int(0)) : 0;
}

void LocalPushService::SetState(int64_t id, PushNotification::State state) {
    db_->Prepare("UPDATE notifications SET state = ? WHERE id = ?")
        .Bind(1, static_cast<int64_t>(state))
        .Bind(2, id)
        .Run();
}

std::vector<PushNotification> LocalPushService::DeliverDue(WallClock::TimePoint now) {
    std::vector<PushNotification> due;
    // Nothing falls due before nextDue_: the check once a second touches neither store nor heap.
    if (!db_ || Epoch(now) < nextDue_) return due;
    SqliteFile::Statement& q = dueQuery_.Reset();
    q.Bind(1, Epoch(now));
    while (q.Step()) {
        PushNotification n;
        n.id = q.Int(0);
        n.text = q.Text(1);
        if (!q.IsNull(2)) n.data = json::parse(q.Text(2), nullptr, false);
        if (n.data.is_discarded()) n.data = nullptr;
        n.due = WallClock::TimePoint(std::chrono::seconds(q.Int(3)));
        n.state = PushNotification::State::Delivered;
        due.push_back(std::move(n));
    }
    q.Reset();
    for (const PushNotification& n : due)
        SetState(n.id, PushNotification::State::Delivered);
    ReadNextDue();
    for (const PushNotification& n : due)
        if (onReceived_) onReceived_(n);
    if (!due.empty() && onTrayChanged) onTrayChanged();
    return due;
}

bool LocalPushService::ReportOpened(int64_t id) {
    for (const PushNotification& n : InTray()) {
        if (n.id != id) continue;
        // The handler first: what it saves for the open (a reward and its mark) is stored before the
        // tray forgets the notification, so a kill in between leaves it in the tray, not unpaid.
        PushNotification opened = n;
        opened.state = PushNotification::State::Opened;
        if (onOpened_) onOpened_(opened);
        SetState(id, PushNotification::State::Opened);
        if (onTrayChanged) onTrayChanged();
        return true;
    }
    return false;
}

void LocalPushService::ClearAll() {
    if (!db_) return;
    // Touches only delivered ones; scheduled notifications still arrive later. The tray callback
    // follows even if the tray was already empty.
    db_->Exec("UPDATE notifications SET state = 3 WHERE state = 1");
    if (onTrayChanged) onTrayChanged();
}

void LocalPushService::SetInGameTexts(PushServiceTexts texts) {
    inGameTexts_ = std::move(texts);
    if (PushTray* tray = PushTray::Current()) tray->SetSettings(inGameTexts_);
}

void LocalPushService::ShowDueInGame() {
    PushTray::Install(inGameTexts_);
}
