// Input: the one pipeline that delivers keys and mouse input to controls, as a user's typing and clicking
// would. Renderers, SendKey and tests all come through here.
//
// A key (PressKey):
//  1. Enter (no shift) clicks the form's Default button and Esc its Cancel button, when there is one and
//     the control does not keep Enter itself (a focused command button or a multi-line text box); nothing
//     else happens then.
//  2. Key down: the control's input filters (newest first; one returning false cancels the key down and
//     its character; the key up still comes),
//     the form's KeyDown when KeyPreview is on, the control's KeyDown, then the control's default handling
//     (a text box moves its caret, a grid its current cell; Tab moves the focus to the next control).
//     A handler that sets the key code to 0 stops the key here: no default handling and no character.
//     A changed key code is what the next steps see.
//  3. The character of the key, if it makes one (CharOfKey): filters, the form's KeyPress (KeyPreview),
//     the control's KeyPress, the default handling (a text box inserts it, a button clicks on Space/Enter).
//     Setting the key ascii to 0 cancels it; a changed one is what is inserted.
//  4. Key up: filters, the form's KeyUp (KeyPreview), the control's KeyUp, default handling.
// A character that no key makes (a Chinese character, as from an input method) goes through step 3 only.
//
// The mouse: every message first tells the control the pointer position (a grid's MouseRow/MouseCol),
// then runs the filters. A button press focuses the control, runs its default handling, then MouseDown;
// the release runs the default handling, MouseUp, and Click when the left button went down on the same
// control. DblClick is the full sequence down, up, Click, DblClick, up. While a control is dragged
// (Control::Drag), moves raise DragOver on the control under the pointer and the release raises DragDrop.
//
// Input to a control that is hidden or disabled (it or a container) is ignored and the functions return
// false. Coordinates are twips in the control's client area; kCenter means the middle of the control.
#pragma once
#include <climits>
#include <string_view>

#include "ui/Basics.h"
#include "ui/Keys.h"

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace ui::Input {

constexpr int kCenter = INT_MIN;

bool PressKey(Control& control, int keyCode, int shift = 0);
// A key sent to a window handle (the SendKey of the shared helpers); false when no control has it.
bool SendKey(Handle hwnd, int keyCode, int shift = 0);
// Types one character (a code point) into the control: through its key when an ASCII key makes it.
bool TypeChar(Control& control, int ch);
// Focuses the control, then types each character into the form's focused control (which may change as
// the typing goes, as when a grid opens an editor). "\n" and "\r" type Enter, "\t" Tab, "\b" Backspace.
bool TypeText(Control& control, std::string_view text);

bool MouseDown(Control& control, int button = vbLeftButton, int shift = 0, int x = kCenter, int y = kCenter);
bool MouseMove(Control& control, int button = 0, int shift = 0, int x = kCenter, int y = kCenter);
bool MouseUp(Control& control, int button = vbLeftButton, int shift = 0, int x = kCenter, int y = kCenter);
bool MouseClick(Control& control, int button = vbLeftButton, int shift = 0, int x = kCenter, int y = kCenter);
bool DblClick(Control& control, int button = vbLeftButton, int shift = 0, int x = kCenter, int y = kCenter);
// The mouse wheel: delta 120 per notch away from the user.
bool Wheel(Control& control, int delta, int shift = 0, int x = kCenter, int y = kCenter);
// The user moved a scroll bar: the vertical bar to the top row `position`, the horizontal to a column.
bool Scroll(Control& control, bool vertical, int position);
// The user closed the form with its close box: UnloadForm(vbFormControlMenu). False when cancelled.
bool CloseBox(Form& form);

}  // namespace ui::Input
