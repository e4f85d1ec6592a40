/*
 * Drives InputField with taps, typed text and editing keys and checks its text, caret and focus.
 * The focus belongs to the class and not to an object: typeText, backspace, submit and the other
 * static calls act on the one focused field and do nothing without it. Fields made by addField
 * append their name to a shared list when an edit ends, so the tests can check which edits ended
 * and in what order.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/InputField.h"

namespace rc::test {
namespace {

class InputFieldTest : public UiFixture {
 protected:
  // The focus is static and outlives a test, so one left by an earlier test is ended here, before
  // any field of this test exists.
  InputFieldTest() { InputField::submit(); }

  // Fields are 120 high and the tests place them 200 apart, so a tap hits one at most, and a tap
  // at height 200 misses them all.
  InputField& addField(const std::string& name, Vec2 centre) {
    auto& f = canvasObject.addChild(name).addComponent<InputField>();
    f.position = centre;
    f.size = {800, 120};
    // The name is captured by value because the parameter is gone by the time the edit ends.
    f.onEndEdit.attach(nullptr, [this, name] { ended.push_back(name); });
    return f;
  }

  std::vector<std::string> ended;
};

TEST_F(InputFieldTest, ATapFocusesTheFieldAndATapElsewhereEndsTheEdit) {
  InputField& email = addField("email", {540, 1200});
  RecordingHandler& surface = addTouchSurface();
  InputField::typeText("lost");  // nothing focused yet
  tap({540, 1200});
  EXPECT_TRUE(email.focused());
  EXPECT_TRUE(surface.calls.empty());
  InputField::typeText("a@b.cz");
  tap({540, 1200});  // tapping the focused field again keeps editing
  EXPECT_TRUE(ended.empty());
  tap({540, 200});
  EXPECT_FALSE(email.focused());
  EXPECT_EQ(ended, std::vector<std::string>{"email"});
  EXPECT_EQ(surface.calls.size(), 2u);  // the tap that ended the edit still reaches the surface
  InputField::typeText("x");
  // Neither "lost", typed before the focus, nor "x", typed after it, has arrived.
  EXPECT_EQ(email.text, "a@b.cz");
}

TEST_F(InputFieldTest, FocusMovesToAnotherFieldAndSubmitEndsTheEdit) {
  InputField& email = addField("email", {540, 1200});
  InputField& password = addField("password", {540, 1000});
  tap({540, 1200});
  tap({540, 1000});
  EXPECT_EQ(ended, std::vector<std::string>{"email"});
  EXPECT_EQ(InputField::focusedField(), &password);
  InputField::typeText("pw");
  InputField::submit();  // Enter
  EXPECT_EQ(ended, (std::vector<std::string>{"email", "password"}));
  EXPECT_EQ(InputField::focusedField(), nullptr);
  EXPECT_EQ(email.text, "");
  EXPECT_EQ(password.text, "pw");
}

TEST_F(InputFieldTest, TypingKeepsToTheLimitInCharactersAndDropsControlCharacters) {
  InputField& name = addField("name", {540, 1200});
  name.characterLimit = 5;
  name.focus();
  // The newline, the tab and the delete character 0x7f are dropped, which leaves three characters
  // and room for two more.
  InputField::typeText("ž\nl\tu\x7f");
  EXPECT_EQ(name.text, "žlu");
  InputField::typeText("ťoučký");
  // Only two of the six characters fit. The result has five characters but seven bytes, so a limit
  // counted in bytes would have cut it earlier.
  EXPECT_EQ(name.text, "žluťo");
  InputField::backspace();
  InputField::backspace();
  EXPECT_EQ(name.text, "žlu");
  // The literal is split because "a" is a hexadecimal digit and would be read as part of the
  // escape before it.
  InputField::typeText(
      "\x80\xbf"
      "a");  // stray continuation bytes are not characters
  EXPECT_EQ(name.text, "žlua");
  // Two more presses than there are characters: backspace on an empty text does nothing.
  for (int i = 0; i < 6; ++i) InputField::backspace();
  EXPECT_EQ(name.text, "");
}

TEST_F(InputFieldTest, APasswordIsMaskedOneStarPerCharacter) {
  InputField& password = addField("password", {540, 1000});
  password.text = "heslo€";
  EXPECT_EQ(password.displayText(), "heslo€");
  password.password = true;
  // The text has six characters in eight bytes, and the mask must not show the bytes. Only the
  // display changes; the text stays readable to the program.
  EXPECT_EQ(password.displayText(), "******");
  EXPECT_EQ(password.text, "heslo€");
}

TEST_F(InputFieldTest, AFocusedFieldSwitchedOffOrDestroyedLosesTheFocusQuietly) {
  InputField& email = addField("email", {540, 1200});
  email.focus();
  email.gameObject().setActive(false);
  EXPECT_EQ(InputField::focusedField(), nullptr);
  email.gameObject().setActive(true);
  // Switching the field on again does not give the focus back.
  EXPECT_FALSE(email.focused());

  email.focus();
  world.destroy(email.gameObject());
  // The object is marked for destruction but lives until the next frame. Input must be harmless
  // both now and after the frame, when a remembered pointer to the field would lead to freed
  // memory.
  InputField::typeText("x");
  InputField::backspace();
  frame();  // freed
  InputField::typeText("x");
  InputField::submit();
  // Losing the focus in these ways reports no end of an edit, since the owner may be going away
  // too.
  EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, TextGoesInAtTheCaretWhichTheEditingKeysMove) {
  InputField& email = addField("email", {540, 1200});
  email.setText("ann@example.com");
  email.focus();
  EXPECT_EQ(email.caret(), 15u) << "focusing puts the caret at the end";
  InputField::home();
  InputField::typeText("x");
  EXPECT_EQ(email.text, "xann@example.com");
  // The caret stands at 1 after the typed "x", so this moves it to 4, just behind "xann".
  InputField::moveCaret(3);
  InputField::typeText("ě");
  EXPECT_EQ(email.text, "xanně@example.com");
  // Counted in characters: the two-byte "ě" moves the caret from 4 to 5, not to 6.
  EXPECT_EQ(email.caret(), 5u);
  InputField::backspace();  // the two-byte character goes whole
  EXPECT_EQ(email.text, "xann@example.com");
  // The caret is back at 4, so the character after it, "@", goes and the caret stays.
  InputField::deleteForward();
  EXPECT_EQ(email.text, "xannexample.com");
  // Moves beyond either end stop at the end: here at 0, further down at 14.
  InputField::moveCaret(-100);
  EXPECT_EQ(email.caret(), 0u);
  InputField::deleteForward();
  EXPECT_EQ(email.text, "annexample.com");
  InputField::end();
  InputField::deleteForward();  // nothing after the end
  InputField::moveCaret(100);
  EXPECT_EQ(email.caret(), 14u);
  // The caret stood at 14 and the text is assigned directly, so the caret has to be brought down
  // to the new length of 2.
  email.text = "ab";  // changed under the caret: it stays inside the text
  EXPECT_EQ(email.caret(), 2u);
  InputField::typeText("c");
  EXPECT_EQ(email.text, "abc");
}

TEST_F(InputFieldTest, TabMovesAlongTheFormAndShiftTabBackAndEnterSubmits) {
  InputField& email = addField("email", {540, 1200});
  InputField& password = addField("password", {540, 1000});
  InputField& again = addField("again", {540, 800});
  // The three fields form a ring through next. No link backwards is set, so Shift+Tab has to find
  // the field whose next is the current one.
  email.next = &password;
  password.next = &again;
  again.next = &email;
  int submitted = 0;
  again.onSubmit.attach(nullptr, [&] { ++submitted; });
  email.focus();
  InputField::focusNext(false);
  EXPECT_EQ(InputField::focusedField(), &password);
  InputField::focusNext(false);
  EXPECT_EQ(InputField::focusedField(), &again);
  InputField::focusNext(false);
  EXPECT_EQ(InputField::focusedField(), &email) << "the last field leads back to the first";
  InputField::focusNext(true);
  EXPECT_EQ(InputField::focusedField(), &again);
  // Each move ends the edit of the field it leaves. "again" is missing at the end because it still
  // has the focus.
  EXPECT_EQ(ended, (std::vector<std::string>{"email", "password", "again", "email"}));
  InputField::submit();
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(InputField::focusedField(), nullptr);

  // A tap elsewhere ends the edit but submits nothing.
  again.focus();
  // Ends the edit by losing the focus, so the count of submissions must stay at 1.
  tap({540, 200});
  EXPECT_EQ(InputField::focusedField(), nullptr);
  EXPECT_EQ(submitted, 1);
}

}  // namespace
}  // namespace rc::test
