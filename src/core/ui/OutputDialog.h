#pragma once
// The collected output dialog: a toolkit message box whose text is the main
// message and whose details hold the other output collected in the program
// log, titled and marked by severity.

#include <string>

class QWidget;

// Types: 0 (info) and 3 (debug) information, 1 warning, anything else error.
// Nothing is shown in quiet mode. With a flag, a "Don't show again" check
// box (flag true: unticked; afterwards the flag is the opposite of the tick).
void gnShowOutputDialog(const std::string& mainText, const std::string& otherOutput, int type,
                        bool* showAgain = nullptr, QWidget* parent = nullptr);

// Shows the collected messages: the first as main text and type, the others
// as details; answers false without doing anything when `show` is false, in
// quiet mode or when nothing was collected. Empties the collection.
bool gnShowCollectedMessagesQt(QWidget* parent = nullptr, bool show = true);

// The toolkit form of the OK message: the message with the output collected
// so far (which is taken from the log) in the output dialog, then the
// message to the log.
void gnMessageWithOk(int type, const std::string& message, QWidget* parent,
                     bool* showAgain = nullptr);
