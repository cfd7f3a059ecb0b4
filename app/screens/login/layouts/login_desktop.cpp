/*
 * Builds the wide sign-in layout. LoginLayoutBase's shared form goes under a title and above a
 * closing note, beside a brand panel with two lines of text. The base constructor runs first, so
 * commonForm() is already built when it is moved into this layout's column. The captions passed up
 * set the demo box heading and the sign-in button label.
 */
#include "screens/login/layouts/login_desktop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "ui/text_label.h"

LoginDesktop::LoginDesktop(QWidget* parent)
    : LoginLayoutBase({"Demo Admin Login (Click to Fill):", "Login to Clinic Portal"}, parent) {
  setObjectName("loginDesktop");
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  column->addWidget(auth_layouts::titleBlock("Clinic Admin", "Enter your credentials to access the portal", false));
  column->addSpacing(16);
  column->addWidget(commonForm());
  column->addSpacing(8);
  auto* note = new ui::TextLabel(
      "Authorized Doctors Only. Session activity is monitored\nfor security and patient privacy compliance.", {12},
      [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; });
  note->setObjectName("closingNote");
  note->setAlignment(Qt::AlignHCenter);
  column->addWidget(note);

  QWidget* brand = auth_layouts::brandPanel(
      80, auth_layouts::brandTexts("Premium Dental\nClinic Management",
                                   "Streamline your patient appointments and clinic operations\n"
                                   "with a modern, high-tier management system."));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // Zero margins let the split panels reach the edges of the layout.
  row->addWidget(auth_layouts::splitPanels(brand, form, 6, 5));
}
