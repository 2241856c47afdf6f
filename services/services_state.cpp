#include "services_state.h"

#include "tovel_message_dialog.h"

void ResetServicesState()
{
    TovelMessage::ClearSuppressed();
}
