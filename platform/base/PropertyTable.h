// The name of a class's property table, for the headers that declare one: the table itself,
// and what a layout's values are read as, are Properties.h's, for the sources that define it.
#pragma once

namespace Properties {

template <class T>
class Table;

}  // namespace Properties
