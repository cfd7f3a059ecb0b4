// Page 1 of the main layout: the clinic's patients as the patients holder
// keeps them, with a search, three summary cards, and cards or a table by
// width. It starts no fetch itself and searches locally.
#pragma once

#include <QPointer>
#include <QWidget>

#include "widgets/responsive.h"

class PatientSearchModel;
class PatientSummaryCards;
class PatientTableModel;
class PatientsHeader;
class PatientsListMobile;
class PatientsTableDesktop;
class QStackedLayout;
class QVBoxLayout;

namespace ui {
class ScrollArea;
}

class PatientsPage : public QWidget {
  Q_OBJECT
 public:
  explicit PatientsPage(QWidget* parent = nullptr);

  const QString& searchQuery() const { return _searchQuery; }
  Responsive::WidthClass widthClass() const { return class_; }
  // Only the progress indicator shows: the holder is loading an empty list.
  bool isShowingProgress() const;
  PatientsHeader* header() const { return header_; }
  PatientSummaryCards* summaryCards() const { return summary_; }
  PatientTableModel* patients() const { return model_; }
  PatientSearchModel* shownPatients() const { return search_; }
  // The list in place now: the cards below desktop width, else the table.
  PatientsListMobile* cardList() const;
  PatientsTableDesktop* table() const;
  ui::ScrollArea* scrollArea() const { return scroll_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _onSearch(const QString& query);
  void _showAddPatientDialog();
  void applyWidthClass(bool force);
  void showCounts();
  void showLoading(bool loading, bool empty);

  QString _searchQuery;
  PatientTableModel* model_;
  PatientSearchModel* search_;
  QStackedLayout* stack_;
  QWidget* progress_;
  ui::ScrollArea* scroll_;
  QVBoxLayout* column_;
  PatientsHeader* header_;
  PatientSummaryCards* summary_;
  QWidget* listSlot_;
  QVBoxLayout* slotLayout_;
  QPointer<PatientsListMobile> cards_;
  QPointer<PatientsTableDesktop> table_;
  Responsive::WidthClass class_ = Responsive::WidthClass::Mobile;
  bool classApplied_ = false;
  bool compact_ = false;
  bool narrowPage_ = false;
};
