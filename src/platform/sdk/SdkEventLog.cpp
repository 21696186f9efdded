#include "platform/sdk/SdkEventLog.h"

#include <cerrno>
#include <cstring>

#include "platform/log/Log.h"

namespace engine {

SdkEventLog::SdkEventLog(std::filesystem::path file) : file_(std::move(file)) {
  if (file_.empty()) return;
  out_.open(file_, std::ios::app | std::ios::binary);
  if (!out_) Fail(std::strerror(errno));
}

void SdkEventLog::Write(const nlohmann::ordered_json& event) {
  if (file_.empty() || failed_) return;
  // Texts from outside (a placement, a command line) may not be UTF-8; they must not stop a line.
  out_ << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  out_.flush();
  if (!out_) Fail("write error");
}

void SdkEventLog::Fail(std::string_view why) {
  failed_ = true;
  LogWarning("publisher sdk: cannot write events to {} ({}); no more events this run",
             file_.string(), why);
}

}  // namespace engine
