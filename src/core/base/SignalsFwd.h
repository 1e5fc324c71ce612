#pragma once
// The name of the signal library's connection handle, for headers whose
// operations return one. A file that calls such an operation includes
// <boost/signals2/connection.hpp> itself.

namespace boost::signals2 {
class connection;
}  // namespace boost::signals2
