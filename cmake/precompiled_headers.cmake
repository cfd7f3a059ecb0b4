# Precompiled headers: the standard, Qt, QCoro and JSON headers that nearly
# every file of a library includes are parsed once per library instead of once
# per file. A file still includes what it uses; the lists only save time.
option(TORAVIN_PRECOMPILED_HEADERS "Precompile the headers most files include" ON)

set(TORAVIN_PCH_STD <algorithm> <functional> <memory> <optional> <string> <utility> <vector>)
set(TORAVIN_PCH_CORE ${TORAVIN_PCH_STD}
    <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QTimer> <QUrl>
    <QCoro/QCoroTask> <nlohmann/json.hpp>)
set(TORAVIN_PCH_WIDGETS ${TORAVIN_PCH_CORE}
    <QColor> <QEvent> <QHBoxLayout> <QLabel> <QLineEdit> <QMouseEvent> <QPainter>
    <QPainterPath> <QVBoxLayout> <QVariantAnimation> <QWidget>)
set(TORAVIN_PCH_TEST <QSignalSpy> <QTest> <QtTest>)

# toravin_precompile(<target> <headers>...)
function(toravin_precompile target)
  if(TORAVIN_PRECOMPILED_HEADERS)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()
