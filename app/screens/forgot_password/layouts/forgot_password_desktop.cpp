/*
 * Builds the wide recovery layout: a brand panel carrying a small recovery badge sits beside the
 * recovery form, and auth_layouts::splitPanels joins the two. The form stacks a back link, a
 * title, the shared e-mail field and send button from forgot_password_parts, and a help line. The
 * back link closes the recovery screen through forgot_password_parts::backToLogin.
 */
#include "screens/forgot_password/layouts/forgot_password_desktop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "screens/auth/auth_layouts.h"
#include "screens/forgot_password/layouts/forgot_password_parts.h"
#include "ui/card.h"
#include "ui/icon_view.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "widgets/custom_text_field.h"
#include "widgets/primary_button.h"

namespace {

constexpr char kSupportEmail[] = "support@toravin.example";

// Builds the pill that goes inside the brand panel. The fill is the primary colour at 12% and the
// border is the same colour at 35%. Margins of 16 by 8 and an 8-px gap separate the icon from its
// caption.
QWidget* badge() {
  const ui::ThemeColor primary = ui::primaryTextColor();
  auto* pill = new ui::Card();
  pill->setObjectName("recoveryBadge");
  pill->setCornerRadius(20);
  pill->setFill(ui::primaryAt(0.12));
  pill->setBorder(ui::primaryAt(0.35), 1);
  auto* row = new QHBoxLayout(pill);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(8);
  row->addWidget(new ui::IconView("verified_user", 18, primary, pill));
  row->addWidget(new ui::TextLabel("Secure Portal Recovery", {14, QFont::DemiBold}, primary, pill));
  return pill;
}

}  // namespace

ForgotPasswordDesktop::ForgotPasswordDesktop(QWidget* parent) : QWidget(parent) {
  setObjectName("forgotPasswordDesktop");
  // The colour is given as a function of the theme rather than as a fixed colour, so it is read
  // from the current colour scheme.
  const ui::ThemeColor muted = [](const ui::ThemeData& t) { return t.colorScheme.onSurfaceVariant; };
  auto* form = new QWidget();
  QVBoxLayout* column = auth_layouts::formColumn(form);
  auto* back = new ui::TextButton("Back to Login", ui::tintTextColor(QColor(0xFF9E9E9E)), "arrow_back", form);
  back->setObjectName("backToLogin");
  back->setPadding({4, 6, 8, 6});
  // Passing `this` as the context ties the connection to this layout, and backToLogin looks for
  // the navigator starting from this widget.
  connect(back, &ui::InkWell::clicked, this, [this] { forgot_password_parts::backToLogin(this); });
  column->addWidget(back, 0, Qt::AlignLeft);
  column->addSpacing(8);
  column->addWidget(auth_layouts::titleBlock(
      "Reset Password", "Please enter the email address associated with your clinic account.", false));
  column->addSpacing(8);
  column->addWidget(forgot_password_parts::emailField());
  column->addWidget(forgot_password_parts::sendButton("Send Reset Link"));
  column->addSpacing(8);
  auto* help = new ui::TextLabel(
      QStringLiteral("Need assistance? Contact the clinic administrator at ") + kSupportEmail, {13}, muted);
  help->setObjectName("helpLine");
  help->setWordWrap(true);
  // The label wraps its words and is centred, so the long sentence breaks inside the form's width.
  help->setAlignment(Qt::AlignHCenter);
  column->addWidget(help);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The margins are zero so the split panels reach the edges. brandPanel gets 100 here where the
  // sign-in desktop passes 80, and splitPanels gets 1, 1 where the sign-in desktop passes 6, 5.
  row->addWidget(auth_layouts::splitPanels(auth_layouts::brandPanel(100, badge()), form, 1, 1));
}
