/*
 * Wraps the script so that its exception text and whether it finished are captured by reference.
 * Once show returns, those two values and the list of open forms become test expectations.
 */
#include "support/ModalScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "ui/Driver.h"
#include "ui/Form.h"
#include "ui/Scripted.h"

namespace support {

void RunModal(ui::Scripted& scripted, const std::string& form, std::function<void(ui::Driver&)> script,
              const std::function<void()>& show) {
  std::string failure;
  bool finished = false;
  scripted.OnModal(form, [&, script = std::move(script)](ui::Driver& d) {
    try {
      script(d);
      finished = true;
    } catch (const std::exception& e) {
      failure = e.what();
      // Rethrown so the dialog's own error handling still runs; the text stays in failure for the
      // check after show.
      throw;
    }
  });
  show();
  EXPECT_EQ(failure, "") << form;
  EXPECT_TRUE(finished) << form << ": the script did not run to its end";
  const auto& forms = ui::Forms();
  EXPECT_TRUE(std::none_of(forms.begin(), forms.end(), [&](ui::Form* f) { return f->Name() == form; }))
      << "the dialog " << form << " was left open";
}

}  // namespace support
