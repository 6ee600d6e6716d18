/*
 * Turns one fetch job into values, an error and log lines, by trying a scripted answer, a file or
 * an HTTP transfer and falling back to the cache, then to an empty set. RunConfigFetch does this
 * on the calling thread and reports failures inside its outcome. ConfigFetcher runs it on a worker
 * and hands the outcome over under a mutex. Its calls follow one order on the game thread: Start,
 * TakeOutcome until it returns true, then the next Start.
 */
#include "engine/services/remoteconfig/ConfigFetcher.h"

#include <curl/curl.h>

#include <cassert>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kHttpScheme = "http://";
constexpr std::string_view kHttpsScheme = "https://";

void Note(ConfigFetchOutcome& out, LogLevel level, std::string text) {
    out.log.push_back({level, "Remote configuration: " + std::move(text)});
}

// A file's or a server's answer: its body, or why there is none.
using Answer = Result<std::string>;

// Resolves the part after the scheme. With baseDir /game, data/a.json becomes /game/data/a.json,
// while an absolute path is kept as it is.
fs::path FilePathOf(const ConfigFetchJob& job, std::string_view rest) {
    fs::path path{std::string(rest)};
    if (path.is_relative() && !job.baseDir.empty()) path = fs::path(job.baseDir) / path;
    return path;
}

Answer ReadFileAnswer(const fs::path& path, size_t maxBytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return Answer::Fail("no file " + path.string());
    const auto size = fs::file_size(path, ec);
    if (ec || size > maxBytes)
        return Answer::Fail(ec ? "cannot read " + path.string() + ": " + ec.message()
                               : path.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // A file that could not be opened has its fail bit set here. An empty file passes as an empty
    // string, which Parse then rejects.
    if (!in.good() && !in.eof()) return Answer::Fail("cannot read " + path.string());
    return text.str();
}

struct Transfer {
    std::string body;
    size_t maxBytes;
    bool tooLarge = false;
    const std::atomic<bool>* cancel;
};

size_t WriteBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Tested before appending, so body never exceeds the limit: with maxBytes 10 and 8 bytes held,
    // a chunk of 3 aborts and a chunk of 2 fits.
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

// Non-zero makes libcurl abort. It is also called while no data arrives, so cancelling works on a
// silent server.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->cancel->load() ? 1 : 0;
}

std::string Escaped(CURL* curl, const std::string& text) {
    char* escaped = curl_easy_escape(curl, text.c_str(), int(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

// Appends each attribute as an escaped pair. An address with no query gets
// ?user.level=3&app.build=7 for one attribute of each kind; one that already has a query continues
// with & instead.
std::string WithAttributes(CURL* curl, const ConfigFetchJob& job) {
    std::string url = job.address;
    char separator = url.find('?') == std::string::npos ? '?' : '&';
    auto add = [&](const char* prefix, const auto& attributes) {
        for (const auto& [name, value] : attributes) {
            url += separator;
            url += Escaped(curl, prefix + name) + "=" + Escaped(curl, value);
            separator = '&';
        }
    };
    add("user.", job.userAttributes);
    add("app.", job.appAttributes);
    return url;
}

Answer FetchHttp(const ConfigFetchJob& job, const std::atomic<bool>& cancel) {
    CURL* curl = curl_easy_init();
    if (!curl) return Answer::Fail("cannot start an HTTP transfer");
    // libcurl keeps raw pointers to this and to errorText, so both must live until the cleanup
    // below.
    Transfer transfer{{}, job.maxAnswerBytes, false, &cancel};
    char errorText[CURL_ERROR_SIZE] = {};
    const std::string url = WithAttributes(curl, job);
    const long timeoutMs = long(job.timeoutSeconds * 1000.0);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Only http(s), also after redirects: a configuration address never reads local files or other schemes.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // the worker thread must not use signals
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "remote-config/1");
    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    // The status is read first, because cleanup destroys the handle. The returns after this line
    // need no cleanup of their own.
    curl_easy_cleanup(curl);

    // Tested before code, since the abort in WriteBody also makes the transfer fail, with a less
    // telling message.
    if (transfer.tooLarge)
        return Answer::Fail("the answer is larger than " + std::to_string(job.maxAnswerBytes) + " bytes");
    if (code != CURLE_OK) return Answer::Fail(errorText[0] ? errorText : curl_easy_strerror(code));
    // libcurl counts a 404 as a successful transfer unless told otherwise, so the status needs its
    // own test.
    if (status < 200 || status >= 300) return Answer::Fail("HTTP status " + std::to_string(status));
    return std::move(transfer.body);
}

// Writes beside the cache and renames over it, so a crash mid-write never leaves half a cache.
Status WriteCache(const std::string& path, const std::string& text) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const fs::path temp = target.string() + ".tmp";
    {
        // The block closes the stream before the rename, which Windows may refuse for an open
        // file. The flush makes buffered write errors show in the test below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) return Status::Fail("cannot write " + temp.string());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // The message is built first because remove overwrites ec.
        Status failed = Status::Fail("cannot replace " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return failed;
    }
    return Status::Ok();
}

// Fills origin and values on every path but leaves out.error alone, so the caller's reason for the
// fallback survives. The cached text is parsed anew, as the file may have changed or been damaged
// since it was written.
void AnswerFromCache(const ConfigFetchJob& job, ConfigFetchOutcome& out) {
    if (!job.cachePath.empty()) {
        std::error_code ec;
        if (fs::exists(job.cachePath, ec)) {
            Answer cached = ReadFileAnswer(job.cachePath, job.maxAnswerBytes);
            std::string error = cached.message;
            if (cached.ok) {
                Result<ConfigValues> values = ConfigValues::Parse(cached.value);
                if (values.ok) {
                    out.origin = ConfigOrigin::Cached;
                    out.values = std::move(values.value);
                    Note(out, LogLevel::Info, "answering from the cache " + job.cachePath);
                    return;
                }
                error = std::move(values.message);
            }
            Note(out, LogLevel::Warning,
                 "the cache " + job.cachePath + " is unusable (" + error + "); using defaults");
        } else {
            Note(out, LogLevel::Info, "no cache yet; using defaults");
        }
    } else {
        Note(out, LogLevel::Info, "no cache set; using defaults");
    }
    out.origin = ConfigOrigin::Default;
    out.values = ConfigValues();
}

}  // namespace

Status CheckConfigAddress(const std::string& address) {
    const std::string_view a = address;
    if (a.starts_with(kFileScheme))
        return a.size() > kFileScheme.size() ? Status::Ok() : Status::Fail("the file:// address has no path");
    if (a.starts_with(kHttpScheme) || a.starts_with(kHttpsScheme)) return Status::Ok();
    if (address.empty()) return Status::Fail("no configuration address is set");
    return Status::Fail("unsupported address '" + address + "' (use http://, https:// or file://)");
}

ConfigFetchOutcome RunConfigFetch(const ConfigFetchJob& job, const std::atomic<bool>& cancel) {
    ConfigFetchOutcome out;
    Answer answer;
    if (job.source == ConfigFetchJob::Source::Offline) {
        answer = Answer::Fail("the device is offline");
    } else if (job.source == ConfigFetchJob::Source::Fail) {
        answer = Answer::Fail(job.failMessage);
    } else if (job.source == ConfigFetchJob::Source::Answer) {
        // A scripted answer takes the same path as a fetched one from here on, so it is parsed and
        // can replace the cache.
        answer = job.answer;
    } else if (Status address = CheckConfigAddress(job.address); !address.ok) {
        answer = std::move(address);
    } else if (std::string_view(job.address).starts_with(kFileScheme)) {
        answer = ReadFileAnswer(FilePathOf(job, std::string_view(job.address).substr(kFileScheme.size())),
                                job.maxAnswerBytes);
    } else {
        answer = FetchHttp(job, cancel);
    }

    if (answer.ok) {
        Result<ConfigValues> values = ConfigValues::Parse(answer.value);
        if (values.ok) {
            out.origin = ConfigOrigin::Remote;
            out.values = std::move(values.value);
            Note(out, LogLevel::Info,
                 "fetched " + std::to_string(out.values.Size()) + " values from " + job.address);
            // Only text that has parsed gets here, so a bad answer cannot overwrite a good cache.
            // A failed write costs the cache alone: the values are still returned as Remote.
            if (!job.cachePath.empty())
                if (Status stored = WriteCache(job.cachePath, answer.value); !stored.ok)
                    Note(out, LogLevel::Error, "could not store the cache: " + stored.message);
            return out;
        }
        out.error = "the answer from " + job.address + " was rejected: " + values.message;
        Note(out, LogLevel::Error, out.error + "; the cache was kept");
    } else {
        out.error = answer.message;
        const bool offline = job.source == ConfigFetchJob::Source::Offline;
        Note(out, offline ? LogLevel::Info : LogLevel::Error,
             offline ? "offline" : "fetch from " + job.address + " failed: " + answer.message);
    }
    AnswerFromCache(job, out);
    return out;
}

ConfigFetcher::ConfigFetcher() {
    // libcurl's global set-up is not thread-safe: do it once, on the game thread, before any worker.
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

ConfigFetcher::~ConfigFetcher() {
    // Set before joining so that an HTTP transfer stops early. The join is needed because the
    // worker uses this object's members.
    cancel_ = true;
    Join();
}

void ConfigFetcher::Join() {
    if (worker_.joinable()) worker_.join();
}

void ConfigFetcher::Start(ConfigFetchJob job) {
    assert(!busy_ && "ConfigFetcher::Start: one fetch at a time; wait for TakeOutcome");
    // Assigning to a joinable thread would terminate the program. After a successful TakeOutcome
    // this does nothing.
    Join();
    busy_ = true;
    // Reset before the thread exists, so a stale true from the last fetch cannot pass for the new
    // result.
    done_ = false;
    cancel_ = false;
    worker_ = std::thread([this, job = std::move(job)] {
        ConfigFetchOutcome outcome = RunConfigFetch(job, cancel_);
        std::lock_guard<std::mutex> lock(mutex_);
        outcome_ = std::move(outcome);
        // Set last, so a reader that sees it true finds outcome_ filled.
        done_ = true;
    });
}

bool ConfigFetcher::TakeOutcome(ConfigFetchOutcome& outcome) {
    // done_ stays true after an outcome is taken, so busy_ is what stops a second take from
    // reading an empty outcome_.
    if (!busy_ || !done_) return false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        outcome = std::move(*outcome_);
        outcome_.reset();
    }
    Join();
    busy_ = false;
    return true;
}

// Joins but leaves busy_ set, so the next TakeOutcome succeeds at once.
void ConfigFetcher::Wait() {
    if (busy_) Join();
}

}  // namespace engine
