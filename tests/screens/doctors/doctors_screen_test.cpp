// The doctors page in a real window against the fake backend: the width
// classes, the table's captions, the live search, opening the form, the search kept across the form
// and shown again, and deleting (from cards and from the table) after asking.
#include <algorithm>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "doctors_test_support.h"
#include "list_page_layout.h"
#include "screens/doctors/add_doctor_page.h"
#include "screens/doctors/doctors_screen.h"
#include "screens/doctors/layouts/doctors_desktop.h"
#include "screens/doctors/widgets/doctor_card_delegate.h"
#include "screens/doctors/widgets/doctor_list_view.h"
#include "screens/doctors/widgets/doctor_row_delegate.h"
#include "screens/doctors/widgets/doctors_header.h"
#include "screens/main_layout/widgets/sidebar_menu.h"
#include "tables/doctor_table_model.h"
#include "ui/card.h"
#include "ui/ink_well.h"
#include "ui/text_button.h"
#include "ui/text_label.h"
#include "wcag_contrast.h"
#include "widgets/animated_fade_in.h"
#include "widgets/confirm_dialog.h"
#include "widgets/list_panel.h"

using namespace doctors_test;
using Body = DoctorsScreen::Body;
using Hit = DoctorDelegate::Hit;

Q_DECLARE_METATYPE(DoctorsScreen::Body)
Q_DECLARE_METATYPE(DoctorDelegate::Hit)

namespace {

QStringList shownIds(const DoctorsScreen* screen) { return holder_fixture::idsOf(screen->model()->doctors()); }

QString labelText(const QWidget* root, const char* name) {
  auto* label = root->findChild<ui::TextLabel*>(name);
  return label ? label->text() : QString();
}

void press(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center()); }

}  // namespace

class DoctorsScreenTest : public DoctorsTestCase {
  Q_OBJECT

  DoctorsScreen* screen_ = nullptr;

  // The page in a window `width` wide, with the backend's three doctors shown.
  DoctorsScreen* openPage(int width) {
    ui::AppFrame* window = frame(width);
    screen_ = new DoctorsScreen();
    window->setHome(screen_);
    if (!QTest::qWaitFor([this] { return screen_->body() && *screen_->body() != Body::Spinner; }, 10000)) {
      qWarning("the doctors never arrived");
    }
    return screen_;
  }

  void typeSearch(const QString& text) {
    QLineEdit* field = screen_->header()->searchField();
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
  }

 private slots:
  void widthClasses_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<Body>("body");
    QTest::addColumn<bool>("wideHeader");
    QTest::newRow("849: cards, square add button") << 849 << Body::Cards << false;
    QTest::newRow("850: cards, New Doctor and Filters") << 850 << Body::Cards << true;
    QTest::newRow("1199: still cards") << 1199 << Body::Cards << true;
    QTest::newRow("1200: the table") << 1200 << Body::Table << true;
  }

  void widthClasses() {
    QFETCH(int, width);
    QFETCH(Body, body);
    QFETCH(bool, wideHeader);
    DoctorsScreen* screen = openPage(width);
    QCOMPARE(screen->body(), body);
    QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
    QTRY_VERIFY(screen->listView() && screen->listView()->isVisible());
    QWidget* header = screen->header();
    QCOMPARE(header->findChild<QWidget*>("headerAddButton")->isVisible(), wideHeader);
    QCOMPARE(header->findChild<QWidget*>("headerFiltersPill")->isVisible(), wideHeader);
    QCOMPARE(header->findChild<QWidget*>("headerSquareAddButton")->isVisible(), !wideHeader);
    QCOMPARE(labelText(header, "headerCaption"), "Professionals");
    QCOMPARE(labelText(header, "headerSubtitle"), "Management");
    QCOMPARE(labelText(header, "headerAddLabel"), "New Doctor");
    QCOMPARE(screen->header()->searchField()->placeholderText(), "Search by professional name...");
    // The list is as tall as its rows: it scrolls with the page, not by itself.
    DoctorListView* view = screen->listView();
    QTRY_COMPARE(view->verticalScrollBar()->maximum(), 0);
    QTRY_VERIFY(view->visualRect(screen->model()->index(2, 0)).bottom() < view->height());

    // Crossing back over a boundary swaps the layout and keeps the search.
    typeSearch("dr-20");
    frame_->resize(width >= 1200 ? 849 : 1300, 900);
    QTRY_COMPARE(screen->body(), width >= 1200 ? Body::Cards : Body::Table);
    QCOMPARE(screen->header()->searchField()->text(), "dr-20");
    QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
  }

  // The table's captions keep their words whole and inside their columns at
  // the window widths that show the table, the sidebar beside the page as in
  // the app.
  void captionsKeepWordsWhole_data() {
    QTest::addColumn<int>("width");
    QTest::newRow("1200") << 1200;
    QTest::newRow("1300") << 1300;
    QTest::newRow("1920") << 1920;
  }
  void captionsKeepWordsWhole() {
    QFETCH(int, width);
    showBesideSidebar(frame(width));
    QTRY_COMPARE_WITH_TIMEOUT(screen_->body(), std::optional<Body>(Body::Table), 10000);
    auto* captions = screen_->findChild<QWidget*>("doctorsTableCaptions");
    QVERIFY(captions);
    QTRY_VERIFY(captions->isVisible() && captions->width() < width - SidebarMenu::kWidth);

    const DoctorsDesktop::CaptionLayout layout = DoctorsDesktop::captionLayout(captions->rect());
    const QFontMetricsF metrics(layout.font);
    QVERIFY(QFontInfo(layout.font).pixelSize() >= 9);
    QCOMPARE(int(layout.captions.size()), 6);
    for (const DoctorsDesktop::Caption& caption : layout.captions) {
      QCOMPARE(caption.lines.join(u' '), caption.text);
      QVERIFY(caption.lines.size() * metrics.lineSpacing() <= DoctorsDesktop::kCaptionHeight);
      for (const QString& line : caption.lines) {
        QVERIFY2(metrics.horizontalAdvance(line) <= caption.cell.width(),
                 qPrintable(line + u" in "_qs + QString::number(caption.cell.width())));
      }
    }
  }

  // Beside the sidebar at 1400 every doctor's e-mail and specialty fit their
  // columns whole: the name column gives up the room it does not need.
  void tableColumnsFitTheirTexts() {
    showBesideSidebar(frame(1400));
    QTRY_COMPARE_WITH_TIMEOUT(screen_->body(), std::optional<Body>(Body::Table), 10000);
    DoctorListView* view = screen_->listView();
    QTRY_VERIFY(view && view->isVisible() && view->model()->rowCount() > 0);
    const auto* rows = qobject_cast<const DoctorRowDelegate*>(view->itemDelegate());
    QVERIFY(rows);
    const DoctorRowDelegate::Widths needs = DoctorRowDelegate::needsOf(view->model());
    QCOMPARE(rows->needs(), needs);
    const auto cells = DoctorRowDelegate::columns(view->visualRect(view->model()->index(0, 0)), needs);
    for (int column : {0, 1, 4}) {
      QVERIFY2(cells[size_t(column)].width() >= needs[size_t(column)],
               qPrintable(QStringLiteral("column %1: %2 of %3")
                              .arg(column)
                              .arg(cells[size_t(column)].width())
                              .arg(needs[size_t(column)])));
    }
  }

  // The columns: by their weights while every text fits; a column that
  // needs more takes it from the others' spare room, never below their own
  // needs; with too little room for all, each keeps at least its weight's share
  // less what the others lack, and the row is never wider than given.
  void columnsShareTheirRoom_data() {
    QTest::addColumn<QList<int>>("needs");
    QTest::addColumn<QList<int>>("atLeast");
    QTest::newRow("no needs") << QList<int>{0, 0, 0, 0, 0, 0} << QList<int>{0, 0, 0, 0, 0, 0};
    QTest::newRow("all fit") << QList<int>{100, 80, 40, 40, 80, 40} << QList<int>{100, 80, 40, 40, 80, 40};
    QTest::newRow("contact needs more") << QList<int>{150, 100, 60, 60, 300, 90}
                                        << QList<int>{150, 100, 60, 60, 300, 90};
    QTest::newRow("specialty and contact")
        << QList<int>{120, 260, 60, 60, 280, 90} << QList<int>{120, 260, 60, 60, 280, 90};
  }
  void columnsShareTheirRoom() {
    QFETCH(QList<int>, needs);
    QFETCH(QList<int>, atLeast);
    DoctorRowDelegate::Widths wanted{};
    for (size_t i = 0; i < wanted.size(); ++i) wanted[i] = needs[qsizetype(i)];
    const QRect row(0, 0, 1000 + 2 * DoctorRowDelegate::kSidePadding, 80);
    const auto cells = DoctorRowDelegate::columns(row, wanted);
    const auto plain = DoctorRowDelegate::columns(row);
    QCOMPARE(cells.front().left(), plain.front().left());
    QCOMPARE(cells.back().right(), plain.back().right());
    for (size_t i = 0; i < cells.size(); ++i) {
      QVERIFY2(cells[i].width() + 1 >= atLeast[qsizetype(i)], qPrintable(QString::number(i)));
      if (i > 0) QCOMPARE(cells[i].left(), cells[i - 1].right() + 1);
    }
    if (std::all_of(needs.begin(), needs.end(), [&](int n) { return n <= plain[0].width() / 3; })) {
      for (size_t i = 0; i < cells.size(); ++i) QCOMPARE(cells[i].width(), plain[i].width());
    }
  }

  // What is drawn, shadows left out, lines up on the page's sides: the title,
  // the search field, the control beside it and the cards or the table, with
  // the header's gaps between them.
  void visibleEdgesLineUp_data() { list_page_layout::addWidthRows(); }

  void visibleEdgesLineUp() {
    QFETCH(int, openedAt);
    QFETCH(int, width);
    QFETCH(int, side);
    DoctorsScreen* screen = openPage(openedAt);
    frame_->resize(width, frame_->height());
    QTRY_VERIFY(screen->listView() && screen->listView()->isVisible());
    for (const auto* fade : screen->findChildren<AnimatedFadeIn*>()) {
      QTRY_COMPARE_WITH_TIMEOUT(fade->progress(), 1.0, 5000);
    }
    DoctorsHeader* header = screen->header();
    const list_page_layout::Drawn drawn{header->parentWidget()};  // the scrolling column
    DoctorListView* view = screen->listView();
    const QModelIndex first = screen->model()->index(0, 0);
    // Rows and cards span the list, also once the window has narrowed (the
    // list may lay its rows out again a little after a resize).
    QTRY_COMPARE(view->visualRect(first).width(), view->viewport()->width());
    const auto* panel = screen->findChild<ListPanel*>("doctorsTableCard");
    const QRect list = panel ? drawn.in(panel, panel->panelRect().toRect())
                             : drawn.in(view->viewport(), DoctorCardDelegate::cardRect(view->visualRect(first), first));
    list_page_layout::checkEdges(
        drawn,
        {header, header->findChild<ui::Card*>("headerSearchBox"),
         header->findChild<QWidget*>(header->isWide() ? "headerFiltersPill" : "headerSquareAddButton"),
         header->isWide() ? header->findChild<QWidget*>("headerAddButton") : nullptr, list},
        side);
  }

  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("capitals of a specialty") << "ENDO" << QStringList{"dr-202"};
    QTest::newRow("part of a name") << "farooq" << QStringList{"dr-201"};
    QTest::newRow("part of an id") << "-203" << QStringList{"dr-203"};
    QTest::newRow("shared by all") << "BDS" << QStringList{"dr-201", "dr-202", "dr-203"};
    QTest::newRow("trailing blank is kept") << "bds " << QStringList{};
    QTest::newRow("nobody") << "zzz" << QStringList{};
  }

  void search() {
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    DoctorsScreen* screen = openPage(1300);
    typeSearch(query);
    QCOMPARE(screen->searchQuery(), query);
    QCOMPARE(shownIds(screen), ids);
    QCOMPARE(screen->body(), ids.isEmpty() ? Body::NoMatch : Body::Table);
    if (ids.isEmpty()) {
      QCOMPARE(labelText(screen, "noMatchTitle"), "No results found");
      QCOMPARE(labelText(screen, "noMatchHint"), "Try adjusting your search query");
    }
    // Clearing the field shows everyone again, in the holder's order.
    typeSearch({});
    QCOMPARE(screen->body(), Body::Table);
    QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
  }

  void opensForm_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("doctor");  // empty: a new doctor
    QTest::newRow("square add button") << 849 << "headerSquareAddButton"
                                       << "";
    QTest::newRow("New Doctor") << 1000 << "headerAddButton"
                                << "";
    QTest::newRow("a card's Edit") << 1000 << "edit"
                                   << "dr-202";
    QTest::newRow("the table's edit icon") << 1300 << "edit"
                                           << "dr-202";
    QTest::newRow("a table row") << 1300 << "row"
                                 << "dr-202";
  }

  void opensForm() {
    QFETCH(int, width);
    QFETCH(QString, how);
    QFETCH(QString, doctor);
    DoctorsScreen* screen = openPage(width);
    if (how == "edit" || how == "row") {
      DoctorListView* view = screen->listView();
      const QRect part = view->partRect(1, how == "edit" ? Hit::Edit : Hit::Row);
      clickAt(view, how == "edit" ? part.center() : part.topLeft() + QPoint(40, 20));
    } else {
      press(screen->header()->findChild<QWidget*>(how));
    }
    QTRY_VERIFY(screen->showsForm());
    QVERIFY(!screen->body());
    AddDoctorPage* form = screen->form();
    QVERIFY(form);
    QTRY_VERIFY(form->isVisible());
    QCOMPARE(form->isEditMode(), !doctor.isEmpty());
    QCOMPARE(labelText(form, "formTitle"), doctor.isEmpty() ? "Register New Doctor" : "Edit Doctor Details");
    if (!doctor.isEmpty()) {
      QCOMPARE(screen->editingDoctor()->id(), doctor);
      QCOMPARE(labelText(form, "formSubtitle"), "Update information for Dr. Layla Siddiqui");
    }
    // The close button brings the list back.
    press(form->findChild<QWidget*>("formClose"));
    QTRY_VERIFY(!screen->showsForm());
    QTRY_VERIFY(screen->body() && *screen->body() != Body::Spinner);
    QVERIFY(!screen->editingDoctor());
  }

  // The filter survives the form and shows in the new header's field, where it can be cleared.
  void keptSearchShownAfterForm() {
    DoctorsScreen* screen = openPage(1300);
    typeSearch("layla");
    QCOMPARE(shownIds(screen), QStringList{"dr-202"});
    press(screen->header()->findChild<QWidget*>("headerAddButton"));
    QTRY_VERIFY(screen->form());
    press(screen->form()->findChild<QWidget*>("discardButton"));
    QTRY_VERIFY(!screen->showsForm());
    QTRY_COMPARE(screen->body(), Body::Table);
    QCOMPARE(screen->header()->searchField()->text(), "layla");
    QCOMPARE(shownIds(screen), QStringList{"dr-202"});
    typeSearch({});
    QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
  }

  // A photo the server does not give falls back to the initial, as a doctor without one shows.
  void failedPhotoShowsTheInitial() {
    DoctorsScreen* screen = openPage(1300);
    DoctorListView* view = screen->listView();
    QTRY_VERIFY(view && view->isVisible());
    const QString url = screen->model()->index(0).data(DoctorTableModel::ImageUrlRole).toString();
    QVERIFY(!url.isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(ImageLoader::instance().status(url) == ImageLoader::Status::Failed, 10000);
    // dr-201 (photo missing on the server) shows its letter as dr-202 (no
    // photo) does: pixels far darker than the tinted circle.
    const auto showsLetter = [view](int row) {
      const QRect cell = DoctorRowDelegate::columns(view->visualRect(view->model()->index(row, 0)))[0];
      const QImage avatar = view->viewport()->grab(QRect(cell.left(), cell.center().y() - 24, 48, 48)).toImage();
      const int tint = avatar.pixelColor(avatar.width() / 2, avatar.height() / 8).lightness();
      int letter = 0;
      for (int y = avatar.height() / 4; y < avatar.height() * 3 / 4; ++y) {
        for (int x = avatar.width() / 4; x < avatar.width() * 3 / 4; ++x) {
          letter += avatar.pixelColor(x, y).lightness() < tint - 80 ? 1 : 0;
        }
      }
      return letter >= 20;
    };
    QTRY_VERIFY(showsLetter(1));
    QTRY_VERIFY(showsLetter(0));
  }

  void deletes_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("card, cancelled") << 1000 << false;
    QTest::newRow("card, confirmed") << 1000 << true;
    QTest::newRow("table icon, cancelled") << 1300 << false;
    QTest::newRow("table icon, confirmed") << 1300 << true;
  }

  void deletes() {
    QFETCH(int, width);
    QFETCH(bool, confirm);
    DoctorsScreen* screen = openPage(width);
    const Body listBody = width >= 1200 ? Body::Table : Body::Cards;
    // The page's body after each change of the holder.
    QList<std::optional<Body>> bodies;
    connect(&state::read(doctorsProvider), &state::NotifierBase::changed, this,
            [&bodies, screen] { bodies << screen->body(); });
    DoctorListView* view = screen->listView();
    clickAt(view, view->partRect(1, Hit::Delete).center());
    QTRY_VERIFY(openDialog(frame_.get()));
    ui::ModalDialog* dialog = openDialog(frame_.get());
    QVERIFY(!dialog->options().barrierDismissible);
    QCOMPARE(dialog->options().barrierLabel, "Delete Doctor");
    QCOMPARE(dialog->options().transitionMs, 200);
    QCOMPARE(labelText(dialog, "confirmTitle"), "Delete Doctor");
    // "Dr. " goes before the name, even one that already has it.
    QCOMPARE(labelText(dialog, "confirmMessage"),
             "Are you sure you want to remove Dr. Layla Siddiqui from the system? This action cannot be undone.");
    QCOMPARE(dialog->findChild<ui::TextButton*>("confirmCancel")->text(), "Cancel");
    QCOMPARE(dialog->findChild<ui::TextButton*>("confirmAccept")->text(), "Yes, Delete");
    // A tap outside leaves it open.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!dialog->isClosed());

    press(dialog->findChild<ui::TextButton*>(confirm ? "confirmAccept" : "confirmCancel"));
    QTRY_COMPARE(openDialogs(frame_.get()), 0);
    if (!confirm) {
      QTRY_VERIFY(!screen->isDeleting("dr-202"));
      QVERIFY(sent("DELETE").isEmpty());
      QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
      return;
    }
    QTRY_COMPARE(shownIds(screen), (QStringList{"dr-201", "dr-203"}));
    QCOMPARE(sent("DELETE"), QStringList{"/api/doctors/dr-202"});
    QVERIFY2(bodies.contains(Body::Spinner), "the spinner stands in while the list is fetched again");
    QCOMPARE(bodies.last(), listBody);
  }

  // While a deletion runs, pressing the same delete again asks nothing and sends nothing.
  void deleteIgnoresPressesWhileRunning() {
    DoctorsScreen* screen = openPage(1300);
    backend_.script("DELETE", "/api/doctors/dr-201", 200, {{"message", "Doctor removed"}}, 1500);
    DoctorListView* view = screen->listView();
    clickAt(view, view->partRect(0, Hit::Delete).center());
    QTRY_VERIFY(openDialog(frame_.get()));
    auto* yes = openDialog(frame_.get())->findChild<ui::TextButton*>("confirmAccept");
    press(yes);
    QTRY_COMPARE(openDialogs(frame_.get()), 0);
    QVERIFY(screen->isDeleting("dr-201"));
    clickAt(view, view->partRect(0, Hit::Delete).center());
    QCOMPARE(openDialogs(frame_.get()), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!screen->isDeleting("dr-201"), 10000);
    QCOMPARE(sent("DELETE"), QStringList{"/api/doctors/dr-201"});
  }

  // A failed deletion leaves the list as it was and says nothing.
  void failedDeleteChangesNothing() {
    DoctorsScreen* screen = openPage(1000);
    backend_.script("DELETE", "/api/doctors/dr-203", 500, {{"error", "down"}});
    DoctorListView* view = screen->listView();
    clickAt(view, view->partRect(2, Hit::Delete).center());
    QTRY_VERIFY(openDialog(frame_.get()));
    press(openDialog(frame_.get())->findChild<ui::TextButton*>("confirmAccept"));
    QTRY_VERIFY(!screen->isDeleting("dr-203"));
    QCOMPARE(sent("DELETE"), QStringList{"/api/doctors/dr-203"});
    QCOMPARE(shownIds(screen), (QStringList{"dr-201", "dr-202", "dr-203"}));
    QCOMPARE(snack(frame_.get()), QString());
  }

 private:
  // The screen where the main layout puts it: beside the sidebar.
  void showBesideSidebar(ui::AppFrame* window) {
    auto* home = new QWidget();
    auto* row = new QHBoxLayout(home);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* sidebar = new QWidget(home);
    sidebar->setFixedWidth(SidebarMenu::kWidth);
    row->addWidget(sidebar);
    screen_ = new DoctorsScreen();
    row->addWidget(screen_, 1);
    window->setHome(home);
  }
};

QTEST_MAIN(DoctorsScreenTest)
#include "doctors_screen_test.moc"
