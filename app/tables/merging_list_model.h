// A list model over records that takes a new list by merging it by
// identifier (tables/merge_by_id.h), so its views keep rows and scroll.
#pragma once

#include <QAbstractListModel>

#include "tables/merge_by_id.h"

class MergingListModel : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;

 protected:
  // A merge's structural calls, told to the views.
  merge_by_id::Steps rowSteps() {
    return {
        [this](int first, int last) { beginRemoveRows({}, first, last); },
        [this] { endRemoveRows(); },
        [this](int first, int last) { beginInsertRows({}, first, last); },
        [this](int, int) { endInsertRows(); },
        [this](int row) {
          const QModelIndex at = index(row);
          emit dataChanged(at, at);
        },
    };
  }
};
