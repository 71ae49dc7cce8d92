// WindowKit: what every module window uses the same way (see README.md in this folder): error guards, the
// load-step retry under the host's error handler, command tables for menus and button groups, ID sets.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace common {
struct Module;
}

namespace items {

// ---------------------------------------------------------------- errors

// Runs a handler (or one step of one) and drops any error it raises, so the window stays usable.
template <class F>
void Guarded(F&& body) {
  try {
    body();
  } catch (const std::exception&) {
  }
}

// Runs the steps in order, each guarded on its own: an error ends the step it happens in, and the next
// step still runs. For handlers whose errors are ignored statement by statement.
void StepByStep(std::initializer_list<std::function<void()>> steps);

// Runs one load step under the host's error handler (HandleError): while the host answers "retry" the
// step runs again. False when the host gives up on it (an error inside the handler counts as giving up).
bool RetryStep(common::Module& module, const std::function<void()>& step);

// Holds a flag at a value while a block runs and sets it to the other value when the block ends, on an
// error too (the "loaded", "find-sync" and "the code sets it" flags of the windows).
class FlagDuring {
 public:
  FlagDuring(bool& flag, bool during) : flag_(flag), after_(!during) { flag_ = during; }
  ~FlagDuring() { flag_ = after_; }
  FlagDuring(const FlagDuring&) = delete;
  FlagDuring& operator=(const FlagDuring&) = delete;

 private:
  bool& flag_;
  bool after_;
};

// ---------------------------------------------------------------- command tables

// One entry of a menu or a button group. The table is the one place that knows an entry's position: it
// builds the captions, sets the enabled states and dispatches a click by index.
struct Command {
  std::string caption;
  std::function<bool()> enabled;  // empty: the entry's enabled state is left as it is
  std::function<void()> run;      // empty: choosing the entry does nothing
};
using CommandTable = std::vector<Command>;

// Gives each control of the group (buttons, menu items: anything indexed from 0 with SetCaption) its
// command's caption.
template <class Group>
void SetCaptions(Group& group, const CommandTable& table) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i) group[i].SetCaption(table[i].caption);
}

// Enables each control of the group as its command says (entries without `enabled` are left alone).
template <class Group>
void SetEnabledStates(Group& group, const CommandTable& table) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i)
    if (table[i].enabled) group[i].SetEnabled(table[i].enabled());
}

// Runs the command at `index`; nothing for an index outside the table or an entry without `run`.
void RunCommand(const CommandTable& table, int index);

// ---------------------------------------------------------------- IDs

// A set of IDs or record numbers, in ascending order.
using IdSet = std::set<std::int32_t>;

// The IDs as SQL list text: "3,5,8".
std::string JoinIds(std::vector<std::int32_t>::const_iterator first,
                    std::vector<std::int32_t>::const_iterator last);

}  // namespace items
