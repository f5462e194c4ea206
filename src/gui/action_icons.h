#pragma once
// The icons of the footer's buttons, the share-link dialog, the speed-dial menu and the
// community pages, drawn in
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
    bin,
    seal,
    gear,
    videoCollection,
    arrowLeft,
    arrowRight,
};

QPixmap actionIconPixmap(ActionIcon icon, const QColor& colour, int size = 24,
                         qreal devicePixelRatio = 1.0);
// The icon for a button, drawn at 1x and 2x.
QIcon actionIcon(ActionIcon icon, const QColor& colour, int size = 24);
