// The data-acquisition driver's six operations and their status codes.
#pragma once
