// A window file that reaches into what the stores share.
#include "StoreConnection.h"

void reachInto(StoreConnection &connection)
{
    connection.db();
}
