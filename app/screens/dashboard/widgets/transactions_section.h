// "Recent Appointments" at the foot of the dashboard: the last six bookings of
// the appointment holder, as a table at desktop width and as compact cards
// below it. Only the rows whose booking changed are refilled.
#pragma once

#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "core/models/appointment_model.h"

class RecentAppointmentItem;
class QVBoxLayout;
namespace ui {
class TextLabel;
}

class TransactionsSection : public QWidget {
  Q_OBJECT
 public:
  using Navigate = std::function<void(int)>;

  // `desktop`: the table and the count pill; otherwise compact cards.
  TransactionsSection(bool desktop, Navigate onNavigate = {}, QWidget* parent = nullptr);

  // Opens the details of `appointment` over the window of `context`, through
  // the sponsored-content hook; nothing once `context` is gone.
  static void _openAppointment(QWidget* context, const Appointment& appointment);

  std::vector<RecentAppointmentItem*> items() const;
  // "6 Recent"; null below desktop width, hidden with no row.
  ui::TextLabel* countPill() const { return countLabel_; }
  QWidget* viewAll() const { return viewAll_; }
  QWidget* progress() const { return progress_; }
  QWidget* emptyView() const { return empty_; }

 private:
  void showRecent(const std::vector<Appointment>& appointments, bool isLoading);

  bool desktop_;
  Navigate onNavigate_;
  QWidget* viewAll_;
  QWidget* countPill_ = nullptr;
  ui::TextLabel* countLabel_ = nullptr;
  QWidget* progress_;
  QWidget* empty_;
  QWidget* list_;
  QVBoxLayout* rows_;
  std::vector<QPointer<RecentAppointmentItem>> items_;
  std::vector<QPointer<QWidget>> dividers_;  // between table rows
};
