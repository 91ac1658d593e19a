/*
 * Defines the logging category that the plugin loader warns on.
 */
#include "ProgramPlugin.h"

Q_LOGGING_CATEGORY(pluginLog, "corvanta.plugins")
