#pragma once

#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace scrivane {

// What a line on the control connection is to the conversation.
enum class CommandRole {
  Greeting,  // not sent: the server's 220 answers the connection itself
  User,
  Password,
  Type,  // the TYPE prelude of a command
  Port,  // the PORT prelude of a data command
  Data,  // RETR, LIST, STOR, ...
  Plain,
};

// A line sent that waits for its final reply, with the operation (one
// SendFTPCommand, or one Login) it belongs to.
struct SentCommand {
  unsigned operation = 0;
  CommandRole role = CommandRole::Plain;
  QString verb;  // its first four characters, upper-cased
};

// The code of an operation that ended without a reply from the server.
inline constexpr int kFailedWait = -1;

// How an operation ended.
struct OperationResult {
  int code = 0;         // of its final reply; kFailedWait when none came
  bool failed = false;  // ErrorFlag for its waiter
  QString text;         // what went wrong, or the reply's text after its code
  QString lines;        // the reply as received; empty when the client ended it
};

// FTP is one conversation: the server answers the commands in the order
// they were sent, one final reply each (after any preliminary 1xx). The
// queue holds the commands still awaiting theirs, oldest first, so that
// each final reply answers the oldest. An operation stays open until one
// of its replies ends it; its outcome is kept for its waiter, and dropped
// when the next operation begins and nobody waits for it (the PWD after a
// directory change, QUIT).
class CommandQueue {
 public:
  // A new operation; results nobody waits for are dropped.
  unsigned Begin();
  // The operation begun last: the one WaitForReply waits for.
  unsigned Latest() const { return latest_; }

  void Sent(unsigned operation, CommandRole role, const QString& verb);
  // The command the next final reply answers, taken off the queue; none
  // when nothing awaits a reply (an unsolicited line).
  std::optional<SentCommand> Answer();
  // The command a preliminary reply speaks of, left on the queue.
  const SentCommand* Oldest() const;
  // The connection is gone: nothing sent will be answered.
  void Clear();

  // Ends an open operation; one that has ended already stays as it ended.
  void Finish(unsigned operation, const OperationResult& result);
  // Ends every open operation alike.
  void FinishOpen(const OperationResult& result);
  // Begun and not ended yet: only such an operation can still end.
  bool IsOpen(unsigned operation) const { return open_.count(operation) != 0; }
  bool Finished(unsigned operation) const;
  std::optional<OperationResult> Take(unsigned operation);

  void StartWaiting(unsigned operation) { waited_.push_back(operation); }
  void StopWaiting();

 private:
  std::deque<SentCommand> awaiting_;
  std::set<unsigned> open_;
  std::map<unsigned, OperationResult> results_;
  std::vector<unsigned> waited_;  // innermost wait last
  unsigned latest_ = 0;
};

// Marks an operation as waited for while it lives.
class WaitingFor {
 public:
  WaitingFor(CommandQueue& queue, unsigned operation) : queue_(queue) { queue_.StartWaiting(operation); }
  ~WaitingFor() { queue_.StopWaiting(); }
  WaitingFor(const WaitingFor&) = delete;
  WaitingFor& operator=(const WaitingFor&) = delete;

 private:
  CommandQueue& queue_;
};

}  // namespace scrivane
