#pragma once
// Reading a preview window from a test while it shows, then closing it.

#include "framework/U_Preview.h"
#include "platform/report/Viewer.h"
#include "platform/ui/SpeedButton.h"

#include "tests/support/ModalSteps.h"

#include <QApplication>

namespace testsupport {

// What a preview window showed: its caption, its pages and every text drawn
// on them, a line each.
struct PreviewSeen {
    QString caption;
    int pages = 0;
    QString text;
};

// Once a preview shows as the modal window (see whenReady), reads it into
// `seen` and closes it with "Sair"; call it before what opens the preview.
inline void readPreviewWhenShown(PreviewSeen& seen, QObject* context) {
    const auto shown = [] { return qobject_cast<TF_Preview*>(QApplication::activeModalWidget()); };
    whenReady([shown] { return shown() != nullptr; },
              [shown, &seen] {
                  TF_Preview* preview = shown();
                  QApplication::processEvents();
                  seen.caption = preview->Caption();
                  seen.pages = preview->ppViewer1->PageCount();
                  for (const auto& page : preview->ppViewer1->GetDocument().pages)
                      for (const auto& op : page.ops) seen.text += op.text + '\n';
                  preview->B_Sair->Click();
              },
              context);
}

}  // namespace testsupport
