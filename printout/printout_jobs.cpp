#include "printout/printout_jobs.h"

#include "printout/escp_commands.h"

namespace printout {

std::vector<std::string> PrintoutJobs::Add(std::string_view bytes) {
  pending_ += bytes;
  std::vector<std::string> jobs;
  while (scanned_ < pending_.size()) {
    const Command command = ReadCommand(pending_, scanned_);
    if (!command.complete) break;  // the rest of it comes with the next bytes
    scanned_ += command.length;
    if (command.op == Op::Reset && after_form_feed_) {
      jobs.push_back(pending_.substr(0, scanned_));
      pending_.erase(0, scanned_);
      scanned_ = 0;
    }
    after_form_feed_ = command.op == Op::FormFeed;
  }
  return jobs;
}

std::string PrintoutJobs::TakeRest() {
  std::string rest = std::move(pending_);
  pending_.clear();
  scanned_ = 0;
  after_form_feed_ = false;
  return rest;
}

}  // namespace printout
