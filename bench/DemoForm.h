#pragma once
// Tallowby's main window for the benchmarks: started as the program starts, with
// the sample data the build wrote, in the chart-only view and grown until the
// chart is `chart` pixels.

#include "shell/frmMain.h"

#include "Orvane4_4.h"

#include <QApplication>
#include <QSize>
#include <QString>
#include <QStringList>

#include <memory>

inline std::unique_ptr<tallowby::frmMain> MakeChartOnlyForm(QSize chart = QSize(1800, 1000))
{
    auto form = std::make_unique<tallowby::frmMain>(QStringList{QStringLiteral(TALLOWBY_DATA_DIR)});
    form->show();
    form->Form_Activate();
    form->optView[2]->setValue(true);
    // The frame around the chart depends on the size (scroll bars, splitter), so a
    // few passes settle it.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize now = form->Orvane4Ctl1->size();
        form->resize(form->size() + chart - now);
        form->LayoutForm();
        QApplication::processEvents();
    }
    return form;
}
