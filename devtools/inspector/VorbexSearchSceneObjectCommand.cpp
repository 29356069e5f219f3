/*
 * Each run pushes the same view object, so its state carries over between runs; a command without
 * a console record is still executed, just without changing the close setting.
 */
#include "devtools/inspector/VorbexSearchSceneObjectCommand.h"

#include "platform/console/DebugConsole.h"

using Platform::Console::DebugConsole;

void VorbexSearchSceneObjectCommand::Execute() {
    if (!_vrbxViewBuilder) _vrbxViewBuilder = std::make_shared<VorbexSearchSceneObjectViewBuilder>();
    if (DebugConsole::CommandRecord* record = DebugConsole::FindRecord(Path())) record->closeAfterExecution = false;
    DebugConsole::PushView(_vrbxViewBuilder);
}
