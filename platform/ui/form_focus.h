// Where the keyboard starts in a form: its first field.
#pragma once

#include <Qt>

class QKeyEvent;
class QWidget;

namespace ui {

// The first widget inside `within`, in Tab order, that takes typed input (a
// text field, a picker, a calendar, a time field) and is shown and enabled;
// null when there is none. Buttons and other tappable areas are passed over.
QWidget* firstField(QWidget* within);
// Focuses `firstField(within)`; gives whether there was one.
bool focusFirstField(QWidget* within, Qt::FocusReason reason = Qt::OtherFocusReason);
// Return or the keypad's Enter without a modifier: what submits a form.
bool isPlainEnter(const QKeyEvent* event);
// The first time `form` shows, once what showed it has settled (a pushed
// page is focused as a whole), its first field takes the focus, unless the
// focus is inside the form already.
void focusFirstFieldOnShow(QWidget* form);

}  // namespace ui
