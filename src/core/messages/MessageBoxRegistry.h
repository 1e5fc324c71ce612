#pragma once
// What a message box shows beyond its text and style: the "Don't show again"
// check box and custom button texts. The message functions register them
// under the message text for the time of one call; the box that shows that
// text looks them up. Registrations of the same text nest: the innermost one
// is found.

#include <cstddef>
#include <string>

// A check box below the message. `flag` is the working copy of the caller's
// show-again (ask-again) flag: true, the box starts unticked; after the box
// it holds the opposite of the tick.
struct gnMessageCheckBox {
  bool* flag = nullptr;
  std::string text;
};

// Two texts relabel OK and Cancel; three relabel Yes, No and Cancel.
struct gnMessageButtonTexts {
  std::string texts[3];
  int count = 0;
};

// The registration for a message text, or null. The pointer is valid until
// the registration ends.
gnMessageCheckBox* gnFindMessageCheckBox(const std::string& message);
const gnMessageButtonTexts* gnFindMessageButtonTexts(const std::string& message);

// A registration for the life of the object.
class gnMessageCheckBoxRegistration {
 public:
  gnMessageCheckBoxRegistration(const std::string& message, bool* flag, const std::string& text);
  ~gnMessageCheckBoxRegistration();
  gnMessageCheckBoxRegistration(const gnMessageCheckBoxRegistration&) = delete;
  gnMessageCheckBoxRegistration& operator=(const gnMessageCheckBoxRegistration&) = delete;

 private:
  std::string message_;
  std::size_t id_;
};

class gnMessageButtonTextsRegistration {
 public:
  // `third` null: two texts.
  gnMessageButtonTextsRegistration(const std::string& message, const char* first,
                                   const char* second, const char* third);
  ~gnMessageButtonTextsRegistration();
  gnMessageButtonTextsRegistration(const gnMessageButtonTextsRegistration&) = delete;
  gnMessageButtonTextsRegistration& operator=(const gnMessageButtonTextsRegistration&) = delete;

 private:
  std::string message_;
  std::size_t id_;
};
