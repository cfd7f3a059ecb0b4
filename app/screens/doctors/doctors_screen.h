// Page 3 of the main layout: the clinic's doctors with a live search, as a
// table from 1200 up or as cards below, and the add/edit form shown in place
// of the header and list. Deleting, from a card or a table row, asks first.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QPointer>
#include <QSet>
#include <QWidget>
#include <QCoro/QCoroTask>

#include "core/models/doctor_model.h"
#include "core/providers/doctors_provider.h"
#include "tables/incremental_search.h"

class AddDoctorPage;
class AnimatedFadeIn;
class DoctorListView;
class DoctorTableModel;
class DoctorsHeader;
class QVBoxLayout;

namespace ui {
class ScrollArea;
}

class DoctorsScreen : public QWidget {
  Q_OBJECT
 public:
  enum class Body { Spinner, NoMatch, Cards, Table };

  static constexpr int kCrossFadeMs = 300;

  explicit DoctorsScreen(QWidget* parent = nullptr);
  ~DoctorsScreen() override;

  const QString& searchQuery() const { return _searchQuery; }
  bool showsForm() const { return _showForm; }
  const std::optional<DoctorModel>& editingDoctor() const { return _editingDoctor; }
  std::optional<Body> body() const;
  DoctorTableModel* model() const { return model_; }
  DoctorsHeader* header() const;
  AddDoctorPage* form() const;
  // The table or the card column on screen, if any.
  DoctorListView* listView() const;
  // Whether a deletion of `id` is asked or running.
  bool isDeleting(const QString& id) const { return deleting_.contains(id); }

  // The confirmation's text for a doctor called `name`.
  static QString deleteMessage(const QString& name);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void _handleSearch(const QString& query);
  void _onAddDoctor();
  void _onEditDoctor(const DoctorModel& doctor);
  void _onCancel();
  std::vector<DoctorModel> _getFilteredDoctors(const std::vector<DoctorModel>& doctors);
  QCoro::Task<> _handleDelete(DoctorModel doctor);

  void showList();
  void showForm();
  void switchContent(QWidget* next);
  void refreshBody();
  void detachList();
  void applyWidth();
  void editRow(int row);
  void deleteRow(int row);

  QString _searchQuery;
  bool _showForm = false;
  std::optional<DoctorModel> _editingDoctor;

  DoctorTableModel* model_;
  QVBoxLayout* layout_;
  QPointer<QWidget> content_;
  QPointer<ui::ScrollArea> list_;
  QPointer<QVBoxLayout> listColumn_;
  QPointer<DoctorsHeader> header_;
  QPointer<QWidget> bodyHost_;
  QPointer<AnimatedFadeIn> fade_;
  QPointer<QWidget> spinner_;
  QPointer<AddDoctorPage> form_;
  std::optional<Body> body_;
  bool wide_ = false;     // 850 and up
  bool desktop_ = false;  // 1200 and up
  QSet<QString> deleting_;
  IncrementalSearch search_{3};  // over the holder's list: name, specialty, id
};
