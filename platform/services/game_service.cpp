// The local game service over its account folder, and the process's game service.
#include "platform/services/game_service.h"

#include "platform/engine/log.h"
#include "platform/services/atomic_file.h"
#include "platform/services/clock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// Keeps one local account as files in a folder and answers requests through callbacks that wait
// for Update. Scores, achievements and saved games do their file work at once and queue only the
// answer. Signing in differs: _authenticated is set inside the queued answer, so the other
// requests are refused until Update has run it. A saved game is opened first, and the metadata
// from that answer, with its name and IsOpen flag, is then passed to reading or committing.
IGameService* g_gameService = nullptr;

// A saved game's file: one line of JSON metadata, then the bytes. The line is short; anything longer is not
// ours.
constexpr std::size_t MaxHeaderBytes = 4096;

// The parts of the metadata line that are read back: the ticks order the commits, and the byte
// count tells whether the contents are whole. The readable lastModified text is written beside
// them but not used again.
struct SavedGameHeader {
    DateTime LastModified;
    std::size_t Bytes = 0;
};

// A missing file is normal for a new account and passes silently, while a damaged one is logged.
// Callers get the same empty result for both.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& fault) {
        Log::Warning("Game service: {} cannot be read ({}); it counts as empty", file.string(), fault.what());
        return std::nullopt;
    }
}

// Creates the account folder first: achievements and scores are the first things some accounts keep.
void WriteJsonFile(const std::filesystem::path& file, const nlohmann::json& json) {
    std::filesystem::create_directories(file.parent_path());
    WriteFileAtomically(file, json.dump(2) + "\n");
}

// Reads byte by byte so that the stream stops just after the newline, where ReadSavedGame goes on
// with the contents.
std::optional<SavedGameHeader> ReadHeader(std::istream& in, const std::filesystem::path& file) {
    std::string line;
    char c = 0;
    // The limit keeps a file without newlines from being read whole into the string. After the
    // loop c is a newline only if the line ended properly; an empty file leaves it at 0.
    while (line.size() < MaxHeaderBytes && in.get(c) && c != '\n') {
        line += c;
    }
    if (c != '\n') {
        Log::Warning("Game service: {} has no metadata line", file.string());
        return std::nullopt;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(line);
        // A missing field and a field of the wrong type both throw a JSON exception, so the
        // handler below covers them.
        return SavedGameHeader{{json.at("ticks").get<std::int64_t>()}, json.at("bytes").get<std::size_t>()};
    } catch (const nlohmann::json::exception& fault) {
        Log::Warning("Game service: the metadata of {} cannot be read ({})", file.string(), fault.what());
        return std::nullopt;
    }
}

} // namespace

std::string_view SignInStatusName(SignInStatus status) {
    switch (status) {
    case SignInStatus::Success:
        return "Success";
    case SignInStatus::UiSignInRequired:
        return "UiSignInRequired";
    case SignInStatus::Canceled:
        return "Canceled";
    case SignInStatus::Failed:
        return "Failed";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can still warn about a status left out.
    return "Failed";
}

std::string_view SavedGameRequestStatusName(SavedGameRequestStatus status) {
    switch (status) {
    case SavedGameRequestStatus::Success:
        return "Success";
    case SavedGameRequestStatus::TimeoutError:
        return "TimeoutError";
    case SavedGameRequestStatus::AuthenticationError:
        return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
        return "BadInputError";
    case SavedGameRequestStatus::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

// Puts the account beside the data folder, not inside it, so clearing the data folder leaves the
// account alone. For /data/td/ the trailing slash means there is no file name, the parent step
// gives /data/td, and the result is /data/td-account.
std::filesystem::path LocalGameService::DefaultFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path folder = dataFolder.lexically_normal();
    if (!folder.has_filename()) {
        folder = folder.parent_path();
    }
    return folder.parent_path() / (folder.filename().string() + "-account");
}

// Another folder means another account, so the session starts over. Answers still in _pending are
// dropped and their callbacks are not called. The presenter and the default nickname stay.
void LocalGameService::SetFolder(std::filesystem::path folder) {
    _folder = std::move(folder);
    _authenticated = false;
    _askedForUi = false;
    _nickname.clear();
    _pending.clear();
    _shownScreens.clear();
}

void LocalGameService::Later(std::function<void()> answer) {
    _pending.push_back(std::move(answer));
}

void LocalGameService::Update() {
    if (_pending.empty()) {
        return;
    }
    // Answers queued while these run wait for the next frame, as the platform's would.
    std::deque<std::function<void()>> due;
    // The answers run from a local queue, so one that calls SetFolder, which clears _pending, does
    // not disturb the loop.
    due.swap(_pending);
    for (std::function<void()>& answer : due) {
        answer();
    }
}

std::optional<LocalGameService::Account> LocalGameService::ReadAccount() const {
    const std::optional<nlohmann::json> json = ReadJsonFile(_folder / AccountFileName);
    if (!json) {
        return std::nullopt;
    }
    if (!json->is_object() || !json->contains("nickname") || !json->at("nickname").is_string()) {
        Log::Warning("Game service: {} has no \"nickname\" text; it counts as no account",
                     (_folder / AccountFileName).string());
        return std::nullopt;
    }
    Account account;
    account.Nickname = json->at("nickname").get<std::string>();
    // An account made through the presenter's prompt holds only a nickname, so a missing signIn
    // has to mean success.
    account.SignIn = json->value("signIn", std::string("success"));
    return account;
}

// The session changes in the queued answer, just before the callback, so the callback already
// finds itself signed in. A status other than Success leaves the session as it was.
void LocalGameService::Finish(SignInStatus status, const std::string& nickname, const SignInDone& done) {
    Later([this, status, nickname, done] {
        if (status == SignInStatus::Success) {
            _authenticated = true;
            _nickname = nickname;
        }
        if (done) {
            done(status);
        }
    });
}

// An account file decides the outcome by itself. The presenter is asked only when there is no
// usable one, and without a presenter the sign-in then fails.
void LocalGameService::Authenticate(SignInDone done) {
    if (_folder.empty()) {
        Finish(SignInStatus::Failed, {}, done);
        return;
    }
    if (const std::optional<Account> account = ReadAccount()) {
        SignInStatus status = SignInStatus::Success;
        if (account->SignIn == "cancelled") {
            status = SignInStatus::Canceled;
        } else if (account->SignIn == "failure") {
            status = SignInStatus::Failed;
        } else if (account->SignIn == "ui_required" && !_askedForUi) {
            // Only the first attempt is turned away: the flag makes the second one pass every
            // branch with the status still Success. SetFolder clears the flag.
            _askedForUi = true;
            status = SignInStatus::UiSignInRequired;
        } else if (account->SignIn != "success" && account->SignIn != "ui_required") {
            Log::Warning("Game service: {} asks for the sign-in \"{}\", which is none of success, cancelled, "
                         "failure and ui_required; the sign-in fails",
                         (_folder / AccountFileName).string(), account->SignIn);
            status = SignInStatus::Failed;
        }
        Finish(status, account->Nickname, done);
        return;
    }
    if (_presenter == nullptr) {
        Log::Info("Game service: there is no account in {}; the sign-in fails", _folder.string());
        Finish(SignInStatus::Failed, {}, done);
        return;
    }
    // Copied so that the account is made with the name the prompt showed, even if the default
    // changes before the user answers.
    const std::string nickname = _defaultNickname;
    _presenter->PromptSignIn(nickname, [this, nickname, done](bool signIn) {
        if (!signIn) {
            Finish(SignInStatus::Canceled, {}, done);
            return;
        }
        try {
            // Written before success is reported, so a successful first sign-in means that the
            // account is there for the next one.
            WriteJsonFile(_folder / AccountFileName, {{"nickname", nickname}});
        } catch (const std::exception& fault) {
            Log::Warning("Game service: the account cannot be made ({})", fault.what());
            Finish(SignInStatus::Failed, {}, done);
            return;
        }
        Finish(SignInStatus::Success, nickname, done);
    });
}

// Takes effect at once, without waiting for Update. The files stay, so a later Authenticate finds
// the same account.
void LocalGameService::SignOut() {
    _authenticated = false;
    _nickname.clear();
}

// Keeps the highest score per leaderboard. Being signed out, an empty id and a failed write all
// answer false.
void LocalGameService::ReportScore(const std::string& leaderboardId, std::int64_t score, ReportDone done) {
    bool success = false;
    if (_authenticated && !leaderboardId.empty()) {
        const std::filesystem::path file = _folder / LeaderboardsFileName;
        nlohmann::json best = ReadJsonFile(file).value_or(nlohmann::json::object());
        // Valid JSON of another shape, such as a list, cannot be indexed by a leaderboard id, so
        // the table starts empty.
        if (!best.is_object()) {
            best = nlohmann::json::object();
        }
        const auto known = best.find(leaderboardId);
        try {
            // With 500 kept, reports of 300 and 500 write nothing and 700 replaces it. A kept
            // value that is not an integer is replaced by whatever score comes.
            if (known == best.end() || !known->is_number_integer() || known->get<std::int64_t>() < score) {
                best[leaderboardId] = score;
                WriteJsonFile(file, best);
            }
            // Also reached when the score did not beat the kept one: the report was accepted,
            // though nothing changed.
            success = true;
        } catch (const std::exception& fault) {
            Log::Warning("Game service: the score cannot be kept ({})", fault.what());
        }
    }
    Later([done, success] {
        if (done) {
            done(success);
        }
    });
}

// Read from the file on each call and not tied to the session, so it also works while signed out.
// Entries that are not text are skipped.
std::vector<std::string> LocalGameService::UnlockedAchievements() const {
    std::vector<std::string> ids;
    const std::optional<nlohmann::json> json = ReadJsonFile(_folder / AchievementsFileName);
    if (json && json->is_array()) {
        for (const nlohmann::json& id : *json) {
            if (id.is_string()) {
                ids.push_back(id.get<std::string>());
            }
        }
    }
    return ids;
}

// The map sorts by leaderboard id, which also sets the order of the rows in ShowLeaderboardUI.
std::map<std::string, std::int64_t> LocalGameService::BestScores() const {
    std::map<std::string, std::int64_t> scores;
    const std::optional<nlohmann::json> json = ReadJsonFile(_folder / LeaderboardsFileName);
    if (json && json->is_object()) {
        for (const auto& [id, score] : json->items()) {
            if (score.is_number_integer()) {
                scores[id] = score.get<std::int64_t>();
            }
        }
    }
    return scores;
}

void LocalGameService::ReportProgress(const std::string& achievementId, double progress, ReportDone done) {
    bool success = false;
    if (_authenticated && !achievementId.empty()) {
        std::vector<std::string> ids = UnlockedAchievements();
        try {
            // Partial progress is accepted but not kept: 50 answers true and leaves the file
            // alone. At 100 the id is added once, and repeating the report writes nothing.
            if (progress >= 100.0 && std::find(ids.begin(), ids.end(), achievementId) == ids.end()) {
                ids.push_back(achievementId);
                WriteJsonFile(_folder / AchievementsFileName, ids);
            }
            success = true;
        } catch (const std::exception& fault) {
            Log::Warning("Game service: the achievement cannot be kept ({})", fault.what());
        }
    }
    Later([done, success] {
        if (done) {
            done(success);
        }
    });
}

void LocalGameService::Show(GameServiceScreen screen) {
    if (_presenter) {
        _presenter->ShowScreen(screen);
    }
    // Recorded with or without a presenter, and only after the presenter has had it, because the
    // move empties the screen.
    _shownScreens.push_back(std::move(screen));
}

void LocalGameService::ShowAchievementsUI() {
    if (!_authenticated) {
        return;
    }
    GameServiceScreen screen{GameServiceScreen::Kind::Achievements, {}, {}};
    for (std::string& id : UnlockedAchievements()) {
        screen.Rows.push_back({std::move(id)});
    }
    Show(std::move(screen));
}

void LocalGameService::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (!_authenticated) {
        return;
    }
    GameServiceScreen screen{GameServiceScreen::Kind::Leaderboards, leaderboardId, {}};
    for (const auto& [id, score] : BestScores()) {
        // An empty id lists every board. A board without a score gives a screen with no rows,
        // which is still shown.
        if (leaderboardId.empty() || id == leaderboardId) {
            screen.Rows.push_back({id, score});
        }
    }
    Show(std::move(screen));
}

// Makes any name usable as a file name: a/b c becomes a%2Fb%20c. The percent sign is escaped as
// well, so two different names never share a key, and with slashes and dots encoded a name cannot
// lead out of the saved games folder.
std::string LocalGameService::FileKey(std::string_view name) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string key;
    for (const char c : name) {
        // A plain char may be negative, and shifting it would then give a negative index into Hex.
        // As unsigned, the byte 0xC3 becomes %C3.
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            byte == '-' || byte == '_') {
            key += c;
        } else {
            key += '%';
            key += Hex[byte >> 4];
            key += Hex[byte & 0x0f];
        }
    }
    return key;
}

std::filesystem::path LocalGameService::SavedGameFile(const std::string& name) const {
    return _folder / SavedGamesFolderName / (FileKey(name) + ".save");
}

// Reads only the metadata line, not the contents. A missing file and an unreadable line both give
// no time.
std::optional<DateTime> LocalGameService::SavedGameTime(const std::string& name) const {
    const std::filesystem::path file = SavedGameFile(name);
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    const std::optional<SavedGameHeader> header = ReadHeader(in, file);
    return header ? std::optional<DateTime>(header->LastModified) : std::nullopt;
}

void LocalGameService::OpenSavedGame(const std::string& name, OpenDone done) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // The answer carries this metadata even on failure, with IsOpen false, which reading and
    // committing both refuse.
    SavedGameMetadata game{name, DateTime::MinValue(), false};
    if (!_authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (name.empty()) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // One folder holds one version, the last one committed: the most recently saved has already won.
        game.LastModifiedTimestamp = SavedGameTime(name).value_or(DateTime::MinValue());
        // A game that was never saved opens too, with the minimum time. Reading it then succeeds
        // with no bytes, which is how a caller meets a new game.
        game.IsOpen = true;
    }
    Later([done, status, game] {
        if (done) {
            done(status, game);
        }
    });
}

void LocalGameService::ReadSavedGame(const SavedGameMetadata& game, ReadDone done) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    std::vector<std::uint8_t> bytes;
    const std::filesystem::path file = SavedGameFile(game.Name);
    std::error_code error;
    if (!_authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.IsOpen) {
        status = SavedGameRequestStatus::BadInputError;
    } else if (std::filesystem::exists(file, error)) {
        // Measured before anything is read, so a huge file is never taken into memory.
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        // The allowance for the metadata line lets a game of exactly the maximum size through. The
        // contents are held to their own limit once the line has been read.
        if (error || size > MaxSavedGameBytes + MaxHeaderBytes) {
            Log::Warning(
                "Game service: the saved game {} is {} bytes, more than the {} a saved game may hold; "
                "it is not read",
                file.string(), error ? 0 : size, MaxSavedGameBytes);
            status = SavedGameRequestStatus::BadInputError;
        } else {
            std::ifstream in(file, std::ios::binary);
            const std::optional<SavedGameHeader> header = ReadHeader(in, file);
            // The count comes from the file, so it is checked before the resize; a damaged number
            // must not decide how much memory is taken.
            if (header && header->Bytes <= MaxSavedGameBytes) {
                bytes.resize(header->Bytes);
                in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
            // The length must match exactly. If the metadata says 100 bytes, a file with 99 makes
            // the read fail, and one with 101 leaves a byte for peek to find. The header is tested
            // first because the later tests use it.
            if (!header || header->Bytes > MaxSavedGameBytes || !in ||
                in.peek() != std::ifstream::traits_type::eof()) {
                Log::Warning("Game service: the saved game {} is damaged (its length is not the one its "
                             "metadata gives); it is not read",
                             file.string());
                // A short read may have filled part of the buffer, and the caller must not get
                // half a game.
                bytes.clear();
                status = SavedGameRequestStatus::InternalError;
            }
        }
    }
    Later([done, status, bytes = std::move(bytes)] {
        if (done) {
            done(status, bytes);
        }
    });
}

void LocalGameService::CommitSavedGame(const SavedGameMetadata& game, std::vector<std::uint8_t> bytes,
                                       CommitDone done) {
    SavedGameRequestStatus status = SavedGameRequestStatus::Success;
    // On failure the caller gets its own metadata back unchanged; the new time is put in only
    // after the write has succeeded.
    SavedGameMetadata written = game;
    if (!_authenticated) {
        status = SavedGameRequestStatus::AuthenticationError;
    } else if (!game.IsOpen || bytes.size() > MaxSavedGameBytes) {
        status = SavedGameRequestStatus::BadInputError;
    } else {
        // The newest commit is the most recent one even when the wall clock went back meanwhile.
        DateTime now = Clock::Wall().LocalNow();
        // If the last commit was at tick 500 and the clock now says 480, this one is stamped 501.
        // Equal times are moved on too, so each commit is strictly later than the readable one
        // before it.
        if (const std::optional<DateTime> previous = SavedGameTime(game.Name); previous && now <= *previous) {
            now = {previous->Ticks + 1};
        }
        const nlohmann::json header{
            {"lastModified", now.ToIsoString()}, {"ticks", now.Ticks}, {"bytes", bytes.size()}};
        // The dump has no line breaks, so the first newline in the file ends the metadata and the
        // contents may hold any bytes, newlines included.
        std::string text = header.dump() + "\n";
        text.append(bytes.begin(), bytes.end());
        try {
            const std::filesystem::path file = SavedGameFile(game.Name);
            std::filesystem::create_directories(file.parent_path());
            WriteFileAtomically(file, text);
            written.LastModifiedTimestamp = now;
        } catch (const std::exception& fault) {
            Log::Warning("Game service: the saved game cannot be written ({})", fault.what());
            status = SavedGameRequestStatus::InternalError;
        }
    }
    Later([done, status, written] {
        if (done) {
            done(status, written);
        }
    });
}

IGameService& GameService::Get() {
    return g_gameService ? *g_gameService : Local();
}

// The service is not owned: it must outlive its time here. Null brings the local one back.
void GameService::Set(IGameService* service) {
    g_gameService = service;
}

LocalGameService& GameService::Local() {
    // Made on first use and kept until the process ends, so its account state is still there after
    // another service has stood in for it.
    static LocalGameService local;
    return local;
}
