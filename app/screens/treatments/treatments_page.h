// Page 4 of the main layout: the treatment catalogue with live search, as a
// table from 1200 px up and as cards below, the add/edit form in its place,
// deletion after a confirmation, an empty panel and an error panel.
#pragma once

#include <optional>
#include <vector>

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/treatment_model.h"
#include "tables/incremental_search.h"

class AddTreatmentPage;
class AnimatedFadeIn;
class QVBoxLayout;
class TreatmentListView;
class TreatmentTableModel;
class TreatmentsHeader;
struct TreatmentState;

namespace ui {
class ScrollArea;
}

class TreatmentsPage : public QWidget {
  Q_OBJECT
 public:
  enum class Body { Spinner, Empty, Cards, Table, Error };

  static constexpr int kCrossFadeMs = 300;

  explicit TreatmentsPage(QWidget* parent = nullptr);
  ~TreatmentsPage() override;

  bool showsForm() const { return _showForm; }
  AddTreatmentPage* form() const;
  TreatmentsHeader* header() const;
  Body body() const { return bodyKind_; }
  QWidget* bodyWidget() const;
  // The list in view (cards or table rows); null for the other bodies.
  TreatmentListView* listView() const;
  TreatmentTableModel* model() const { return model_; }
  const QString& searchQuery() const { return _searchQuery; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _handleSearch(const QString& query);
  void _handleAddTreatment();
  void _handleEditTreatment(const Treatment& treatment);
  void _handleCancel();
  std::vector<Treatment> _getFilteredTreatments(const std::vector<Treatment>& treatments);

  void buildListView();
  void buildForm();
  void switchContent(QWidget* next);
  void applyState(const TreatmentState& state);
  void setBody(Body kind, const TreatmentState& state);
  QWidget* makeErrorPanel(const QString& error);
  QWidget* makeEmptyPanel();
  QWidget* makeList(Body kind);
  void applyWidth();
  void setColumnPadding();
  void connectList(TreatmentListView* view);
  QCoro::Task<> _showDeleteDialogFromTable(Treatment treatment);
  QCoro::Task<> _showDeleteDialogFromCard(Treatment treatment);

  QString _searchQuery;
  IncrementalSearch search_{3};  // over the holder's list: name, category, id
  bool _showForm = false;
  std::optional<Treatment> _editingTreatment;

  TreatmentTableModel* model_;
  QVBoxLayout* outer_;
  QPointer<QWidget> content_;
  QPointer<ui::ScrollArea> scroll_;
  QPointer<QVBoxLayout> column_;
  QPointer<TreatmentsHeader> header_;
  QPointer<QVBoxLayout> bodySlot_;
  QPointer<QWidget> body_;
  QPointer<AnimatedFadeIn> fade_;
  QPointer<AddTreatmentPage> form_;
  QPointer<TreatmentListView> list_;
  Body bodyKind_ = Body::Spinner;
  QPointer<QWidget> watchedWindow_;
  int padding_ = 32;
  bool wide_ = true;
  bool desktop_ = true;
  QSet<QString> deleting_;  // ids whose deletion is being asked or sent
};
