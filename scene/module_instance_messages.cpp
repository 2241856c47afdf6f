/*
 * Shows the MESSAGE commands of slot scripts for a module instance. The script of each slot named
 * in the children map is scanned. A MESSAGE command names an event, OnMount or OnUnmount, and a
 * text. The text goes to the scene's notices only when both event and slot match the call. The
 * first malformed MESSAGE logs an error and ends the whole run, leaving later slots unchecked.
 */
#include "module_instance.h"

#include "log.h"
#include "module.h"
#include "scene_manager.h"
#include "slot.h"
#include "tvp_check.h"
#include "tvp_utils.h"

namespace {

// Every slot-script message shares it: suppressing one suppresses them all for the run.
constexpr int ScriptMessageId = 200;

} // namespace

void ModuleInstance::RunSlotMessageScript(int event, const QString& slotName)
{
    if (!m_pModule)
        return;
    // Each listed slot is scanned, not only slotName, so a faulty MESSAGE in another slot also
    // ends the run with an error.
    const QStringList slotNames = m_children.keys();
    for (const QString& name : slotNames) {
        const std::shared_ptr<Slot> slot = m_pModule->GetSlot(name);
        TVP_CHECK(slot);
        if (!slot)
            continue;
        const Script& script = slot->GetScript();
        // Script texts are catalogue bytes: decoded for the log, translated for the user.
        const QString prefix = tr("Неверный синтаксис в скрипте слота \"") + name + tr("\" в модуле \"")
            + m_pModule->PeekPath() + tr("\". '%1'").arg(tvp::FromWindows1251(script.GetText()));
        for (int i = 0; i < script.GetCommandCount(); ++i) {
            const QStringList command = script.GetCommand(i);
            if (command.value(0) != QLatin1String("MESSAGE"))
                continue;
            // MESSAGE, the event and the text make exactly three tokens; any other count is an
            // error.
            if (command.size() != 3) {
                tvp::LogError(prefix + tr(" - команда требует 3 аргументов."));
                QStringList tokens;
                for (const QString& token : command)
                    tokens << tvp::FromWindows1251(token);
                tvp::LogList(QStringLiteral("argList"), tokens);
                return;
            }
            const QString& when = command.at(1);
            // Any other event word is an error, not a silent skip.
            int commandEvent = -1;
            if (when == QLatin1String("OnMount")) {
                commandEvent = OnMount;
            } else if (when == QLatin1String("OnUnmount")) {
                commandEvent = OnUnmount;
            } else {
                tvp::LogError(prefix + tr(" - неизвестное событие %1.").arg(tvp::FromWindows1251(when)));
                return;
            }
            // The catalogue's text goes to the user as it is written, never as markup.
            if (commandEvent == event && name == slotName) {
                emit m_scene->Notices().scriptMessage(
                    ScriptMessageId, tr("Внимание!"), tvp::CatalogueText(command.at(2)), Qt::PlainText);
            }
        }
    }
}
