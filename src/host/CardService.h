// clsCard: the host's base-data cards (kinds 102 final-account item, 124 project contract,
// 125 construction project, 130 construction-cost item, and the other base-card kinds).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// What a card is opened with: a parent (a project for a new contract) and a preset code and name (a
// text typed into a reference box that matched nothing).
struct CardArgs {
  std::int32_t ParentID = 0;
  std::string ParentText;
  std::string Code;
  std::string Name;
};

class CardService {
 public:
  virtual ~CardService() = default;

  // Opens a new card; the new ID, 0 when nothing was added. The module passes the flags 1 and 0.
  virtual std::int32_t NewCard(int kind, const CardArgs& args, int flag1, int flag2) = 0;
  // Opens an existing card for editing; the host's result. The module passes the flag 0.
  virtual std::int32_t EditCard(int kind, std::int32_t id, const CardArgs& args, int flag) = 0;
  // Deletes a card (asking when confirm is true); true when it was deleted.
  virtual bool DeleteCard(int kind, std::int32_t id, int flag, bool confirm) = 0;

  virtual void ReloadCards(int kind) = 0;  // the cards of a kind changed: reread them
  // Asks whether to add a card for a text that matched nothing; 1 when the user chose to add.
  virtual int AskNewCard(std::string_view caption, std::string_view text) = 0;
};

}  // namespace host
