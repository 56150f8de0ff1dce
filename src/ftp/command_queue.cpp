/*
 * Pairs replies with sent commands and carries each operation's outcome to its waiter. An
 * operation number stays in open_ until Finish moves it to results_, where Take removes it. Sent
 * lines queue separately in awaiting_, so ending an operation leaves its unanswered lines in place
 * and later replies still match up.
 */
#include "ftp/command_queue.h"

#include <algorithm>

namespace scrivane {

unsigned CommandQueue::Begin() {
  // An outer wait's result survives an operation begun inside that wait.
  for (auto it = results_.begin(); it != results_.end();) {
    if (std::find(waited_.begin(), waited_.end(), it->first) == waited_.end()) it = results_.erase(it);
    else ++it;
  }
  open_.insert(++latest_);
  return latest_;
}

void CommandQueue::Sent(unsigned operation, CommandRole role, const QString& verb) {
  awaiting_.push_back({operation, role, verb});
}

std::optional<SentCommand> CommandQueue::Answer() {
  if (awaiting_.empty()) return std::nullopt;
  SentCommand oldest = awaiting_.front();
  awaiting_.pop_front();
  return oldest;
}

const SentCommand* CommandQueue::Oldest() const { return awaiting_.empty() ? nullptr : &awaiting_.front(); }

// Open operations nobody waits for can no longer end; a waiter ends its
// own when it sees the connection gone.
void CommandQueue::Clear() {
  awaiting_.clear();
  for (auto it = open_.begin(); it != open_.end();) {
    if (std::find(waited_.begin(), waited_.end(), *it) == waited_.end()) it = open_.erase(it);
    else ++it;
  }
}

void CommandQueue::Finish(unsigned operation, const OperationResult& result) {
  // The erase count is the test: a second Finish finds nothing open, so the first outcome stands.
  if (open_.erase(operation) != 0) results_[operation] = result;
}

void CommandQueue::FinishOpen(const OperationResult& result) {
  // Iterates over a copy, since Finish erases from open_.
  const std::set<unsigned> open = open_;
  for (unsigned operation : open) Finish(operation, result);
}

bool CommandQueue::Finished(unsigned operation) const { return results_.count(operation) != 0; }

std::optional<OperationResult> CommandQueue::Take(unsigned operation) {
  const auto it = results_.find(operation);
  if (it == results_.end()) return std::nullopt;
  OperationResult result = it->second;
  results_.erase(it);
  return result;
}

void CommandQueue::StopWaiting() {
  // Removes one entry only, so an operation waited for twice stays marked.
  if (!waited_.empty()) waited_.pop_back();
}

}  // namespace scrivane
