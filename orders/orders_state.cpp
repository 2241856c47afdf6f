/*
 * Holds the orders library's single test seams object and resets it.
 */
#include "orders_state.h"

OrdersTestSeams& GetOrdersTestSeams()
{
    static OrdersTestSeams seams;
    return seams;
}

void ResetOrdersState()
{
    GetOrdersTestSeams() = OrdersTestSeams();
}
