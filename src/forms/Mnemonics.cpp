/*
 * Gives a window's buttons and then its notebook tabs Alt-key letters from one shared set of taken
 * letters, compared in lower case. Buttons with equal captions reuse the letter the first of them
 * got, found again by its position in the caption. Tabs always take a free letter.
 */
#include "Mnemonics.h"

#include "Button.h"
#include "PathButton.h"
#include "TabbedNotebook.h"
#include "Text.h"

#include <QMap>
#include <QSet>
#include <QTabBar>

namespace forms {

namespace {

// The caption as a control's text with the mnemonic before the letter at index.
QString MarkedCaption(const QString& caption, qsizetype index) {
    QString text;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (i == index)
            text += QLatin1Char('&');
        text += caption[i];
        // A literal & is doubled so that Qt shows it instead of reading it as a marker; "A&B" with
        // index 0 becomes "&A&&B".
        if (caption[i] == QLatin1Char('&'))
            text += QLatin1Char('&');
    }
    return text;
}

bool Typeable(QChar c) {
    // Only ASCII a to z and 0 to 9 qualify, tested after lowering, so accented letters never
    // become mnemonics.
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// The index of the first letter of the caption still free; -1 when none is.
qsizetype FreeLetter(const QString& caption, const QSet<QChar>& taken) {
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption[i].toLower();
        if (Typeable(c) && !taken.contains(c))
            return i;
    }
    return -1;
}

} // namespace

void AssignMnemonics(QWidget* window) {
    QSet<QChar> taken;
    QMap<QString, QChar> buttonLetters;
    for (TButton* button : window->findChildren<TButton*>()) {
        if (dynamic_cast<TPathButton*>(button))
            continue;
        const QString caption = ToQString(button->Caption());
        const auto shared = buttonLetters.constFind(caption);
        // A caption seen before takes the same letter; a second "Ende" finds 'e' at index 0 again.
        const qsizetype index = shared != buttonLetters.constEnd()
                                    ? caption.toLower().indexOf(*shared)
                                    : FreeLetter(caption, taken);
        // With no free letter, the button keeps its caption unmarked.
        if (index < 0)
            continue;
        buttonLetters.insert(caption, caption[index].toLower());
        taken.insert(caption[index].toLower());
        button->setText(MarkedCaption(caption, index));
    }
    for (TTabbedNotebook* notebook : window->findChildren<TTabbedNotebook*>()) {
        for (int tab = 0; tab < notebook->count(); ++tab) {
            const QString caption = ToQString(FromLiteralCaption(notebook->tabText(tab)));
            const qsizetype index = FreeLetter(caption, taken);
            if (index < 0)
                continue;
            taken.insert(caption[index].toLower());
            notebook->setTabText(tab, MarkedCaption(caption, index));
        }
    }
}

} // namespace forms
