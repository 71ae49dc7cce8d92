// clsCard of the reference host: the card dialogs of kinds 102 (final-account item), 124 (project
// contract), 125 (construction project) and 130 (construction-cost item), shown modal through ui's modal
// service; deletion with its checks; change notices to the module's windows.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "host/CardService.h"

namespace suite {

class BaseService;
class CardForm;
class MainForm;
class WindowManager;

class CardService : public host::CardService {
 public:
  CardService(BaseService& base, WindowManager& windows, MainForm& mainForm)
      : base_(base), windows_(windows), main_(mainForm) {}

  // A new card preset with args.Code and args.Name; a contract (124) belongs to the project args.ParentID.
  // The new ID, 0 when the user cancelled or the card cannot be added.
  std::int32_t NewCard(int kind, const host::CardArgs& args, int flag1, int flag2) override;
  // The card's ID when it was saved, 0 when cancelled or missing.
  std::int32_t EditCard(int kind, std::int32_t id, const host::CardArgs& args, int flag) override;
  // Asks first when confirm is set. Refuses, with a message, a row that has rows under it or that other
  // rows use. Deletes the row with the rows it owns (a cost item's accounts, a contract's payment plan).
  bool DeleteCard(int kind, std::int32_t id, int flag, bool confirm) override;
  // Tells the module's windows that the cards of the kind changed.
  void ReloadCards(int kind) override;
  // Yes/No box with the text: 1 for Yes, 0 otherwise.
  int AskNewCard(std::string_view caption, std::string_view text) override;

  // Counts the changes of each kind (saved, deleted, reloaded).
  int Changes(int kind) const;

 private:
  std::unique_ptr<CardForm> MakeCard(int kind, std::int32_t id, const host::CardArgs& args);
  std::int32_t Run(int kind, CardForm& card, const host::CardArgs* presets);
  bool Refuse(int kind, const std::string& text);
  void Changed(int kind);

  BaseService& base_;
  WindowManager& windows_;
  MainForm& main_;
  std::map<int, int> changes_;
};

// The name of a card kind as the messages say it (工程项目, 合同, 在建工程, 建设成本项目), empty for others.
std::string CardNoun(int kind);

}  // namespace suite
