#pragma once
// The icons of the footer's buttons, the share-link dialog and the speed-dial menu, drawn in
// code like the drawer's icons: one colour, round strokes on a 24-unit grid, any size.
#include <QColor>
#include <QIcon>
#include <QPixmap>

enum class ActionIcon {
    share,
    list,
    paste,
    save,
    link,
    copy,
    badge,
    restart,
    insights,
    autoFix,
    pieChart,
    editAttributes,
    stackedBarChart,
    accountBox,
    featuredPlayList,
    add,
    close,
};

QPixmap actionIconPixmap(ActionIcon icon, const QColor& colour, int size = 24,
                         qreal devicePixelRatio = 1.0);
// The icon for a button, drawn at 1x and 2x.
QIcon actionIcon(ActionIcon icon, const QColor& colour, int size = 24);
